// The host side of the TCP provider: it listens, answers session queries,
// admits joiners and relays every frame in arrival order.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/net_tcp.h"

namespace plat::netx {
namespace {

std::uint32_t g_hello_timeout = 5000;
std::uint32_t g_player_timeout = 10000;

std::vector<std::uint8_t> control(std::uint32_t code, std::uint32_t value) {
  std::vector<std::uint8_t> m;
  put32(&m, code);
  put32(&m, value);
  return m;
}

std::vector<std::uint8_t> system_message(std::uint32_t type, std::uint32_t id, const char* name) {
  std::vector<std::uint8_t> m;
  put32(&m, type);
  put32(&m, id);
  if (type == NET_SYS_CREATE_PLAYER) put_name(&m, name);
  return m;
}

bool bind_pair(const Address& want, int* tcp, int* udp, std::uint16_t* port) {
  *tcp = open_socket(want.family(), SOCK_STREAM);
  if (*tcp < 0) return false;
  int one = 1;
  setsockopt(*tcp, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  Address a = want;
  if (::bind(*tcp, reinterpret_cast<const sockaddr*>(&a.storage), a.length) != 0 || ::listen(*tcp, 16) != 0) {
    close_socket(tcp);
    return false;
  }
  socklen_t len = sizeof a.storage;
  getsockname(*tcp, reinterpret_cast<sockaddr*>(&a.storage), &len);
  *port = a.port();
  *udp = open_socket(want.family(), SOCK_DGRAM);
  if (*udp < 0 || ::bind(*udp, reinterpret_cast<const sockaddr*>(&a.storage), a.length) != 0) {
    close_socket(tcp);
    close_socket(udp);
    return false;
  }
  // Room for the datagrams of a flood between two passes, so that a query
  // among them is still there (the system may give less).
  int room = 1 << 20;
  setsockopt(*udp, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
  return true;
}

}  // namespace

std::uint32_t hello_timeout_ms() { return g_hello_timeout; }

std::uint32_t player_timeout_ms() { return g_player_timeout; }

bool challenge_answer(const std::string& password, const std::uint8_t* challenge, Sha256Digest* out) {
  std::vector<std::uint8_t> m(CHALLENGE_LABEL, CHALLENGE_LABEL + sizeof CHALLENGE_LABEL - 1);
  m.insert(m.end(), challenge, challenge + CHALLENGE_BYTES);
  return hmac_sha256(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(password.data()),
                                                   password.size()),
                     m, out);
}

void put_desc(std::vector<std::uint8_t>* out, const NetSessionDesc& d) {
  put32(out, d.flags);
  put_guid(out, d.instance);
  put_guid(out, d.application);
  put32(out, d.max_players);
  put32(out, d.current_players);
  const std::size_t n = std::min(d.name.size(), SESSION_NAME_MAX - 1);
  out->insert(out->end(), d.name.begin(), d.name.begin() + std::ptrdiff_t(n));
  out->push_back(0);
}

std::vector<std::uint8_t> session_query(const NetGuid& application) {
  std::vector<std::uint8_t> q;
  put32(&q, QUERY_MAGIC);
  put32(&q, WIRE_VERSION);
  put_guid(&q, application);
  q.resize(QUERY_BYTES, 0);
  return q;
}

bool get_desc(const std::uint8_t* p, std::size_t size, NetSessionDesc* d) {
  if (size < DESC_FIXED + 1) return false;
  d->flags = get32(p);
  d->instance = get_guid(p + 4);
  d->application = get_guid(p + 20);
  d->max_players = get32(p + 36);
  d->current_players = get32(p + 40);
  return get_text(p + DESC_FIXED, size - DESC_FIXED, SESSION_NAME_MAX, &d->name);
}

TcpSession::~TcpSession() {
  if (is_open) close();
}

int TcpSession::open(const NetSessionDesc& d, bool create) { return create ? host_open(d) : join_open(d); }

int TcpSession::close() {
  if (is_host) hub_close();
  else link_close();
  is_open = false;
  is_host = false;
  local_player = 0;
  host_player = 0;
  clear_inbox();
  return NET_OK;
}

int TcpSession::host_open(const NetSessionDesc& d) {
  // A session with a password challenges every joiner with unpredictable
  // bytes: without a source of them it does not open.
  std::array<std::uint8_t, CHALLENGE_BYTES> probe{};
  if (!password.empty() && !random_bytes(probe)) return NET_GENERIC;
  const NetSettingsNow settings = read_net_settings();
  Address want;
  if (!make_address(settings.bind, settings.port, &want)) {
    std::fprintf(stderr, "KSN_NET_BIND=%s is not a numeric address\n", settings.bind.c_str());
    return NET_GENERIC;
  }
  // A free port (setting 0) needs the same number free for the queries too.
  bool bound = false;
  for (int attempt = 0; attempt < 10 && !bound; ++attempt) {
    bound = bind_pair(want, &listen_fd_, &query_fd_, &port_);
    if (settings.port != 0) break;
  }
  if (!bound) return NET_GENERIC;
  desc = d;
  desc.instance = random_guid();
  desc.max_players = (d.max_players == 0 || d.max_players > NET_MAX_PLAYERS) ? NET_MAX_PLAYERS : d.max_players;
  desc.flags = password.empty() ? desc.flags & ~NET_SESSION_PASSWORDREQUIRED
                                : desc.flags | NET_SESSION_PASSWORDREQUIRED;
  is_host = true;
  is_open = true;
  host_player = 0;
  local_player = 0;
  return NET_OK;
}

// The places taken: players only. A stream that said hello takes none until
// it creates its player, so streams that never do cannot fill the session.
std::uint32_t TcpSession::players_in() const {
  std::uint32_t n = local_player != 0 ? 1 : 0;
  for (const Joiner& j : joiners_)
    if (j.player != 0 && !j.stream->dead()) ++n;
  return n;
}

void TcpSession::hub_service() {
  hub_accept();
  hub_answer_queries();
  const std::uint64_t now = real_now_ms();
  for (std::size_t i = 0; i < joiners_.size(); ++i) {
    Joiner& j = joiners_[i];
    if (j.stream->dead()) continue;
    if ((!j.welcomed && now > j.hello_deadline) ||
        (j.welcomed && j.player == 0 && now - j.without_player_since > player_timeout_ms())) {
      j.stream->mark_dead();
      continue;
    }
    const bool open = j.stream->read_available(READ_BUDGET);
    Frame f;
    int r = 0;
    while (!j.stream->dead() && (r = j.stream->next_frame(&f)) == 1) hub_frame(&j, f);
    // The frames before the end were handled; the end is seen after them.
    if (r < 0 || !open) j.stream->mark_dead();
  }
  for (Joiner& j : joiners_)
    if (!j.stream->dead() && !j.stream->flush()) j.stream->mark_dead();
  hub_sweep();
}

void TcpSession::hub_accept() {
  for (;;) {
    Joiner j;
    j.peer.length = sizeof j.peer.storage;
    const int fd = ::accept4(listen_fd_, reinterpret_cast<sockaddr*>(&j.peer.storage), &j.peer.length,
                             SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (!hub_make_room(j.peer)) {
      ::close(fd);
      continue;
    }
    set_stream_options(fd);
    j.stream = std::make_unique<Stream>(fd);
    j.accepted_at = real_now_ms();
    j.hello_deadline = j.accepted_at + hello_timeout_ms();
    joiners_.push_back(std::move(j));
  }
}

// Streams without a player are only waiting for one: a newcomer never finds
// the table full of them. One address keeps at most WAITING_PER_ADDRESS
// waiting streams (its oldest goes for a new one), and a full table gives up
// the oldest waiting stream of the address that holds the most. A stream
// with a player is never given up. False when no place can be made.
bool TcpSession::hub_make_room(const Address& peer) {
  auto waiting = [](const Joiner& j) { return j.player == 0 && !j.stream->dead(); };
  auto waiting_of = [&](const Address& a) {
    int n = 0;
    for (const Joiner& j : joiners_) n += waiting(j) && same_host(j.peer, a) ? 1 : 0;
    return n;
  };
  // The oldest waiting stream of the address (of any address when null).
  auto give_up_oldest = [&](const Address* a) {
    auto oldest = joiners_.end();
    for (auto it = joiners_.begin(); it != joiners_.end(); ++it)
      if (waiting(*it) && (a == nullptr || same_host(it->peer, *a)) &&
          (oldest == joiners_.end() || it->accepted_at < oldest->accepted_at))
        oldest = it;
    if (oldest == joiners_.end()) return false;
    oldest->stream->close();
    joiners_.erase(oldest);  // no player: nobody is told
    return true;
  };
  if (waiting_of(peer) >= WAITING_PER_ADDRESS) give_up_oldest(&peer);
  std::size_t live = 0;
  for (const Joiner& j : joiners_) live += j.stream->dead() ? 0 : 1;
  if (live < std::size_t(MAX_STREAMS)) return true;
  const Joiner* most = nullptr;
  int most_n = 0;
  for (const Joiner& j : joiners_) {
    if (!waiting(j)) continue;
    const int n = waiting_of(j.peer);
    if (n > most_n) {
      most_n = n;
      most = &j;
    }
  }
  if (most == nullptr) return false;
  const Address busiest = most->peer;
  return give_up_oldest(&busiest);
}

// Each datagram is looked at as it is read and a query is answered at once,
// so a query amid a flood waits only for the datagrams before it; the bound
// keeps the pass short, the rest waits for the next pass.
void TcpSession::hub_answer_queries() {
  std::uint8_t buf[512];
  for (int n = 0; n < QUERIES_PER_PASS; ++n) {
    Address from;
    from.length = sizeof from.storage;
    const ssize_t got = ::recvfrom(query_fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from.storage),
                                   &from.length);
    if (got < 0) return;
    if (got < 24 || get32(buf) != QUERY_MAGIC || get32(buf + 4) != WIRE_VERSION) continue;
    if (get_guid(buf + 8) != desc.application) continue;
    std::vector<std::uint8_t> a;
    put32(&a, ANSWER_MAGIC);
    put32(&a, WIRE_VERSION);
    put16(&a, port_);
    NetSessionDesc d = desc;
    d.current_players = players_in();
    put_desc(&a, d);
    // Never more bytes out than came in: the source may be forged.
    if (std::size_t(got) < a.size()) continue;
    (void)::sendto(query_fd_, a.data(), a.size(), 0, reinterpret_cast<const sockaddr*>(&from.storage), from.length);
  }
}

void TcpSession::hub_frame(Joiner* j, Frame& f) {
  if (f.from == LAYER_ID || f.to == LAYER_ID) {
    hub_control(j, f);
    return;
  }
  // Messages come only from a joiner with a player.
  if (!j->welcomed || j->player == 0) {
    j->stream->mark_dead();
    return;
  }
  hub_deliver(j, f.to, f.bytes);
}

void TcpSession::hub_control(Joiner* j, const Frame& f) {
  const std::vector<std::uint8_t>& b = f.bytes;
  if (b.size() < 4) {
    j->stream->mark_dead();
    return;
  }
  const std::uint32_t code = get32(b.data());
  if (!j->welcomed) {
    if (code == CTL_HELLO && !j->challenged) return hub_hello(j, b);
    if (code == CTL_ANSWER && j->challenged) return hub_answer(j, b);
    j->stream->mark_dead();
    return;
  }
  if (code == CTL_CREATE && b.size() >= 4 + std::size_t(NET_NAME_BYTES) && j->player == 0) {
    std::uint32_t id = 0;
    char name[NET_NAME_BYTES] = {};
    // The places are taken by players: a full session refuses the player.
    if ((desc.flags & NET_SESSION_NEWPLAYERSDISABLED) == 0 && players_in() < desc.max_players) {
      id = next_player_++;
      std::memcpy(name, b.data() + 4, NET_NAME_BYTES - 1);
      j->player = id;
      j->name = name;
    }
    const std::vector<std::uint8_t> m = control(CTL_PLAYER, id);
    if (!j->stream->queue(LAYER_ID, LAYER_ID, m.data(), m.size())) j->stream->mark_dead();
    if (id != 0) hub_notify_others(j, system_message(NET_SYS_CREATE_PLAYER, id, name), true);
    return;
  }
  if (code == CTL_DESTROY && b.size() >= 8 && j->player != 0 && get32(b.data() + 4) == j->player) {
    const std::uint32_t id = j->player;
    j->player = 0;
    j->without_player_since = real_now_ms();
    hub_notify_others(j, system_message(NET_SYS_DESTROY_PLAYER, id, nullptr), true);
    return;
  }
  j->stream->mark_dead();
}

void TcpSession::hub_hello(Joiner* j, const std::vector<std::uint8_t>& b) {
  if (b.size() < 4 + 4 + 4 + 16 + 16 || get32(b.data() + 4) != WIRE_MAGIC || get32(b.data() + 8) != WIRE_VERSION) {
    j->stream->mark_dead();
    return;
  }
  const NetGuid app = get_guid(b.data() + 12);
  const NetGuid instance = get_guid(b.data() + 28);
  if (app != desc.application || (!instance.is_null() && instance != desc.instance))
    return hub_refuse(j, NET_NOSESSION);
  if (!hub_takes_players()) return hub_refuse(j, NET_JOINREFUSED);
  if (password.empty()) return hub_welcome(j);
  // The joiner proves it knows the password without sending it: the
  // answer holds for this challenge alone, so a challenge that could be
  // foreseen is never sent.
  if (!random_bytes(j->challenge)) return hub_refuse(j, NET_GENERIC);
  j->challenged = true;
  std::vector<std::uint8_t> m;
  put32(&m, CTL_CHALLENGE);
  m.insert(m.end(), j->challenge.begin(), j->challenge.end());
  if (!j->stream->queue(LAYER_ID, LAYER_ID, m.data(), m.size())) j->stream->mark_dead();
}

void TcpSession::hub_answer(Joiner* j, const std::vector<std::uint8_t>& b) {
  Sha256Digest answer{};
  if (b.size() != 4 + answer.size()) {
    j->stream->mark_dead();
    return;
  }
  std::copy(b.begin() + 4, b.end(), answer.begin());
  Sha256Digest expected{};
  if (!challenge_answer(password, j->challenge.data(), &expected)) return hub_refuse(j, NET_GENERIC);
  if (!same_digest(answer, expected)) return hub_refuse(j, NET_INVALIDPASSWORD);
  // The session may have filled or closed while the joiner answered.
  if (!hub_takes_players()) return hub_refuse(j, NET_JOINREFUSED);
  hub_welcome(j);
}

bool TcpSession::hub_takes_players() const {
  return players_in() < desc.max_players &&
         (desc.flags & (NET_SESSION_NEWPLAYERSDISABLED | NET_SESSION_JOINDISABLED)) == 0;
}

void TcpSession::hub_welcome(Joiner* j) {
  j->welcomed = true;
  j->challenged = false;
  j->without_player_since = real_now_ms();
  std::vector<std::uint8_t> m = control(CTL_WELCOME, local_player);
  NetSessionDesc d = desc;
  d.current_players = players_in();
  put_desc(&m, d);
  if (!j->stream->queue(LAYER_ID, LAYER_ID, m.data(), m.size())) j->stream->mark_dead();
}

void TcpSession::hub_part(Joiner* j, std::uint32_t code, std::uint32_t value) {
  const std::vector<std::uint8_t> m = control(code, value);
  j->stream->queue(LAYER_ID, LAYER_ID, m.data(), m.size());
  j->stream->close_gracefully(200);
}

void TcpSession::hub_refuse(Joiner* j, int reason) { hub_part(j, CTL_REFUSE, std::uint32_t(reason)); }

void TcpSession::hub_deliver(Joiner* from, std::uint32_t to, const std::vector<std::uint8_t>& bytes) {
  const std::uint32_t sender = from->player;
  if (to == NET_ALL_PLAYERS || to == local_player) {
    // A sender that fills the host's queue is cut off.
    if (local_player != 0 && !push(sender, to, bytes)) {
      from->stream->mark_dead();
      return;
    }
    if (to != NET_ALL_PLAYERS) return;
  }
  for (Joiner& k : joiners_) {
    if (&k == from || k.player == 0 || k.stream->dead()) continue;
    if (to != NET_ALL_PLAYERS && k.player != to) continue;
    if (!k.stream->queue(sender, to, bytes.data(), bytes.size())) k.stream->mark_dead();
  }
}

void TcpSession::hub_notify_others(const Joiner* except, const std::vector<std::uint8_t>& m, bool include_local) {
  if (include_local && local_player != 0) push(NET_SYSTEM_PLAYER, local_player, m);
  for (Joiner& k : joiners_) {
    if (&k == except || k.player == 0 || k.stream->dead()) continue;
    if (!k.stream->queue(NET_SYSTEM_PLAYER, k.player, m.data(), m.size())) k.stream->mark_dead();
  }
}

void TcpSession::hub_sweep() {
  // Telling the others may cut another joiner: go on until none is left.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < joiners_.size(); ++i) {
      if (!joiners_[i].stream->dead()) continue;
      const std::uint32_t gone = joiners_[i].player;
      joiners_[i].stream->close();
      joiners_.erase(joiners_.begin() + std::ptrdiff_t(i));
      if (gone != 0) hub_notify_others(nullptr, system_message(NET_SYS_DESTROY_PLAYER, gone, nullptr), true);
      again = true;
      break;
    }
  }
}

void TcpSession::hub_close() {
  for (Joiner& j : joiners_) {
    if (!j.stream->dead()) j.stream->flush();
    j.stream->close_gracefully(100);
  }
  joiners_.clear();
  close_socket(&listen_fd_);
  close_socket(&query_fd_);
  port_ = 0;
}

int TcpSession::create_player(const char* name, std::uint32_t* id) {
  if (!is_host) {
    player_answered_ = false;
    player_given_ = 0;
    std::vector<std::uint8_t> m;
    put32(&m, CTL_CREATE);
    put_name(&m, name);
    if (!link_ || lost_ || !link_->queue(LAYER_ID, LAYER_ID, m.data(), m.size())) return NET_NOSESSION;
    link_->flush();
    if (!wait_for(&TcpSession::player_answer, int(hello_timeout_ms())) || lost_ || player_given_ == 0)
      return NET_GENERIC;
    local_player = player_given_;
    if (id) *id = local_player;
    return NET_OK;
  }
  local_player = next_player_++;
  host_player = local_player;
  if (id) *id = local_player;
  hub_notify_others(nullptr, system_message(NET_SYS_CREATE_PLAYER, local_player, name), false);
  return NET_OK;
}

int TcpSession::destroy_player(std::uint32_t id) {
  if (!is_host) {
    std::vector<std::uint8_t> m;
    put32(&m, CTL_DESTROY);
    put32(&m, id);
    local_player = 0;
    if (!link_ || lost_ || !link_->queue(LAYER_ID, LAYER_ID, m.data(), m.size())) return NET_NOSESSION;
    link_->flush();
    return NET_OK;
  }
  local_player = 0;
  hub_notify_others(nullptr, system_message(NET_SYS_DESTROY_PLAYER, id, nullptr), false);
  for (Joiner& j : joiners_)
    if (!j.stream->dead() && !j.stream->flush()) j.stream->mark_dead();
  return NET_OK;
}

int TcpSession::send(std::uint32_t from, std::uint32_t to, const std::uint8_t* data, std::uint32_t size) {
  if (!is_host) {
    if (!link_ || lost_) return NET_NOSESSION;
    if (!link_->queue(from, to, data, size)) return NET_GENERIC;  // the hub does not read: try again later
    if (!link_->flush()) {
      link_lost();
      return NET_NOSESSION;
    }
    return NET_OK;
  }
  bool found = to == NET_ALL_PLAYERS;
  for (Joiner& k : joiners_) {
    if (k.player == 0 || k.stream->dead()) continue;
    if (to != NET_ALL_PLAYERS && k.player != to) continue;
    found = true;
    // A joiner that does not read is cut off; it is seen destroyed.
    if (!k.stream->queue(from, to, data, size) || !k.stream->flush()) k.stream->mark_dead();
  }
  return found ? NET_OK : NET_INVALIDPLAYER;
}

int TcpSession::put_out_player(std::uint32_t id) {
  for (Joiner& j : joiners_) {
    if (j.player != id || j.stream->dead()) continue;
    // Its machine is told why before the stream closes; the sweep tells
    // everybody the player is gone.
    hub_part(&j, CTL_PUT_OUT, id);
    hub_sweep();
    return NET_OK;
  }
  return NET_INVALIDPLAYER;
}

int TcpSession::enum_players(NetPlayerCallback cb, void* context) {
  if (local_player != 0 && !cb(local_player, "", context)) return NET_OK;
  if (is_host) {
    for (const Joiner& j : joiners_)
      if (j.player != 0 && !j.stream->dead() && !cb(j.player, j.name.c_str(), context)) break;
  } else if (host_player != 0) {
    cb(host_player, "", context);
  }
  return NET_OK;
}

int TcpSession::set_desc(const NetSessionDesc& d) {
  // The password stays what the session opened with.
  desc.flags = (d.flags & ~NET_SESSION_PASSWORDREQUIRED) | (desc.flags & NET_SESSION_PASSWORDREQUIRED);
  return NET_OK;
}

void TcpSession::service() {
  if (!is_open || in_service_) return;
  in_service_ = true;
  if (is_host) hub_service();
  else link_service();
  in_service_ = false;
}

Session* make_tcp_session() { return new TcpSession(); }

}  // namespace plat::netx

namespace plat {
void net_set_hello_timeout_ms(std::uint32_t ms) { netx::g_hello_timeout = ms; }
void net_set_player_timeout_ms(std::uint32_t ms) { netx::g_player_timeout = ms; }
}  // namespace plat
