// The joining side of the TCP provider: the session query, the stream to
// the hub and what comes through it.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include "platform/net_tcp.h"

namespace plat::netx {
namespace {

constexpr int ENUM_MS = 1000;        // how long the session query listens
constexpr int QUERY_EVERY_MS = 250;  // and how often it asks again
// The limit for the TCP connect alone. The wait for the hub's welcome comes after it and has its
// own limit, hello_timeout_ms().
constexpr int CONNECT_MS = 3000;

// Where the session query goes: the bound address alone, else every
// broadcast address of the local networks and this machine.
std::vector<Address> query_targets(const NetSettingsNow& s) {
  // An unusable bind address gives an empty list, which enum_sessions turns into NET_GENERIC.
  std::vector<Address> out;
  Address a;
  if (!s.bind.empty()) {
    if (make_address(s.bind, s.port, &a)) out.push_back(a);
    return out;
  }
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    for (ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
      // The broadcast flag must be tested before the address is used: on a point-to-point
      // interface the same field holds the peer's address. IPv6 has no broadcast, so only IPv4
      // interfaces count.
      if (!(i->ifa_flags & IFF_BROADCAST) || !(i->ifa_flags & IFF_UP) || i->ifa_broadaddr == nullptr ||
          i->ifa_broadaddr->sa_family != AF_INET)
        continue;
      Address b;
      std::memcpy(&b.storage, i->ifa_broadaddr, sizeof(sockaddr_in));
      b.length = sizeof(sockaddr_in);
      b.set_port(s.port);
      out.push_back(b);
    }
    freeifaddrs(list);
  }
  // The loopback interface has no broadcast address, so a host on this machine is asked directly.
  if (make_address("127.0.0.1", s.port, &a)) out.push_back(a);
  return out;
}

// Connects without blocking for longer than a 10 ms poll at a time, so that net_service can run in
// between. Gives a connected descriptor that the caller owns, or -1 with the socket already
// closed.
int connect_stream(const Address& to) {
  const int fd = open_socket(to.family(), SOCK_STREAM);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length) != 0 && errno != EINPROGRESS) {
    int dead = fd;
    close_socket(&dead);
    return -1;
  }
  const std::uint64_t end = real_now_ms() + CONNECT_MS;
  for (;;) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, 10) > 0) break;
    if (real_now_ms() >= end) {
      int dead = fd;
      close_socket(&dead);
      return -1;
    }
    net_service();  // a host in this process must accept
  }
  // poll also wakes for a failed connect, so writable does not yet mean connected; SO_ERROR tells
  // the two apart.
  int err = 0;
  socklen_t len = sizeof err;
  getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
  if (err != 0) {
    int dead = fd;
    close_socket(&dead);
    return -1;
  }
  set_stream_options(fd);
  return fd;
}

}  // namespace

// Sets the one address that enum_sessions asks instead of the broadcast targets. The old address
// is dropped first, so a call that fails, an empty host included, leaves the queries going to the
// usual targets again.
int TcpSession::direct_queries(const std::string& host, std::uint16_t port) {
  directed_.clear();
  std::string name = host;
  // An IPv6 address may come in brackets: "[::1]" becomes "::1".
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  if (name.empty() || port == 0) return NET_INVALIDPARAMS;
  Address a;
  if (!make_address(name, port, &a)) {
    // A machine's name: its first address of either family.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // One socket type in the hints keeps the list to one entry per address, not one per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) return NET_INVALIDPARAMS;
    bool found = false;
    for (addrinfo* i = list; i != nullptr && !found; i = i->ai_next)
      if ((i->ai_family == AF_INET || i->ai_family == AF_INET6) && i->ai_addrlen <= sizeof a.storage) {
        std::memcpy(&a.storage, i->ai_addr, i->ai_addrlen);
        a.length = socklen_t(i->ai_addrlen);
        a.set_port(port);
        found = true;
      }
    freeaddrinfo(list);
    if (!found) return NET_INVALIDPARAMS;
  }
  directed_.push_back(a);
  return NET_OK;
}

// Sends the query at once and then every QUERY_EVERY_MS, at about 0, 250, 500 and 750 ms, and
// gathers answers until ENUM_MS has passed. The callback runs only after that, with the socket
// closed. The list stays in found_, where join_open looks for its target.
int TcpSession::enum_sessions(const NetGuid& application, NetSessionCallback cb, void* context) {
  const NetSettingsNow settings = read_net_settings();
  const std::vector<Address> targets = directed_.empty() ? query_targets(settings) : directed_;
  if (targets.empty()) return NET_GENERIC;
  Address local;
  make_address(settings.bind, 0, &local);
  // A directed query of the other family asks from that family's any-address.
  if (!directed_.empty() && local.family() != targets[0].family()) {
    local = Address{};
    local.storage.ss_family = sa_family_t(targets[0].family());
    local.length = targets[0].length;
  }
  int fd = open_socket(local.family(), SOCK_DGRAM);
  if (fd < 0) return NET_GENERIC;
  int one = 1;
  // The system refuses a send to a broadcast address without this option; a bound or directed
  // query has no such target.
  if (settings.bind.empty() && directed_.empty()) setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&local.storage), local.length) != 0) {
    close_socket(&fd);
    return NET_GENERIC;
  }
  // The query is padded to QUERY_BYTES because the hub drops any answer longer than the query it
  // received.
  const std::vector<std::uint8_t> query = session_query(application);

  found_.clear();
  const std::uint64_t start = real_now_ms();
  std::uint64_t next_query = start;
  for (std::uint64_t now = start; now - start < std::uint64_t(ENUM_MS); now = real_now_ms()) {
    if (now >= next_query) {
      for (const Address& t : targets)
        (void)::sendto(fd, query.data(), query.size(), 0, reinterpret_cast<const sockaddr*>(&t.storage), t.length);
      next_query += QUERY_EVERY_MS;
    }
    net_service();  // a host in this process answers
    std::uint8_t buf[512];
    for (;;) {
      Address from;
      from.length = sizeof from.storage;
      const ssize_t got = ::recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from.storage), &from.length);
      if (got < 0) break;
      NetSessionDesc d;
      if (std::size_t(got) < ANSWER_HEADER || get32(buf) != ANSWER_MAGIC || get32(buf + 4) != WIRE_VERSION) continue;
      if (!get_desc(buf + ANSWER_HEADER, std::size_t(got) - ANSWER_HEADER, &d) || d.application != application ||
          d.instance.is_null())
        continue;
      bool known = false;
      // A host answers each repeated query and may be reached through several targets, so its
      // instance is listed once.
      for (const Found& f : found_) known = known || f.desc.instance == d.instance;
      if (known || found_.size() >= NET_MAX_SESSIONS_LISTED) continue;
      Found f;
      f.desc = d;
      f.address = from;
      // The answer came from the host's query socket; the port to join on is in the answer, after
      // the two 32-bit words.
      f.address.set_port(get16(buf + 8));
      found_.push_back(f);
    }
    wait_readable({fd}, 5);
  }
  close_socket(&fd);
  for (const Found& f : found_)
    if (!cb(f.desc, context)) break;
  return NET_OK;
}

// Serves before it tests, and tests before it looks at the clock, so an answer that arrives in the
// last pass still counts and even a wait of 0 ms gets one pass.
bool TcpSession::wait_for(bool (TcpSession::*done)() const, int ms) {
  const std::uint64_t end = real_now_ms() + std::uint64_t(ms);
  for (;;) {
    net_service();
    if ((this->*done)()) return true;
    if (real_now_ms() >= end) return false;
    wait_readable({link_ ? link_->fd() : -1}, 1);
  }
}

// Joins a session listed by an earlier enum_sessions on this object; any other instance gives
// NET_NOSESSION. The result of the wait is not needed, as welcomed_, refused_ and lost_ tell how
// it ended.
int TcpSession::join_open(const NetSessionDesc& d) {
  const Found* target = nullptr;
  for (const Found& f : found_)
    if (f.desc.instance == d.instance) target = &f;
  if (target == nullptr) return NET_NOSESSION;
  const int fd = connect_stream(target->address);
  if (fd < 0) return NET_NOCONNECTION;
  link_ = std::make_unique<Stream>(fd);
  welcomed_ = false;
  refused_ = 0;
  lost_ = false;
  put_out_ = false;
  is_open = true;  // served while waiting for the welcome
  is_host = false;
  std::vector<std::uint8_t> hello;
  put32(&hello, CTL_HELLO);
  put32(&hello, WIRE_MAGIC);
  put32(&hello, WIRE_VERSION);
  // The hub refuses a hello whose application differs from its own, so a null one is replaced by
  // the one the host announced.
  put_guid(&hello, d.application.is_null() ? target->desc.application : d.application);
  put_guid(&hello, d.instance);
  link_->queue(LAYER_ID, LAYER_ID, hello.data(), hello.size());
  link_->flush();
  wait_for(&TcpSession::welcome_or_refusal, int(hello_timeout_ms()));
  if (!welcomed_) {
    // A refusal goes first: the hub closes the stream after sending it, so lost_ may be set as
    // well and would hide the reason.
    const int why = refused_ != 0 ? refused_ : (lost_ ? NET_NOCONNECTION : NET_TIMEOUT);
    link_close();
    is_open = false;
    return why;
  }
  return NET_OK;
}

void TcpSession::link_service() {
  if (!link_ || lost_) return;
  const bool open = link_->read_available(READ_BUDGET);
  Frame f;
  int r = 0;
  while ((r = link_->next_frame(&f)) == 1) {
    if (f.from == LAYER_ID) {
      // Each layer message starts with a 32-bit code and value. In a challenge the value is
      // already the first four challenge bytes, so that branch gets the whole frame.
      if (f.bytes.size() < 8) continue;
      const std::uint32_t code = get32(f.bytes.data());
      const std::uint32_t value = get32(f.bytes.data() + 4);
      if (code == CTL_WELCOME && !welcomed_) {
        NetSessionDesc d;
        if (!get_desc(f.bytes.data() + 8, f.bytes.size() - 8, &d)) continue;
        desc = d;
        host_player = value;
        welcomed_ = true;
      } else if (code == CTL_CHALLENGE && !welcomed_ && refused_ == 0) {
        link_challenged(f.bytes);
      } else if (code == CTL_REFUSE && !welcomed_) {
        // Zero in refused_ means no refusal so far, so a refusal without a reason needs a code of
        // its own.
        refused_ = value != 0 ? int(value) : NET_JOINREFUSED;
      } else if (code == CTL_PLAYER) {
        // The hub answers 0 when it gives no player. The separate flag marks that as an answer
        // too, and create_player then returns NET_GENERIC.
        player_given_ = value;
        player_answered_ = true;
      } else if (code == CTL_PUT_OUT && welcomed_) {
        // Must be set before link_lost, which picks its notice by it.
        put_out_ = true;
        link_lost();
        return;
      }
      continue;
    }
    if (!welcomed_) continue;
    if (f.from == NET_SYSTEM_PLAYER) {
      // Unlike a player's message, a system message that finds no room does not end the link.
      push(f.from, f.to, std::move(f.bytes));
    } else if (!push(f.from, f.to, std::move(f.bytes))) {
      link_lost();  // a queue the hub overflows ends the link
      return;
    }
  }
  // The end of the stream is acted on only after the frames read before it, so a refusal sent just
  // before the hub closed is still seen.
  if (r < 0 || !open || !link_->flush()) link_lost();
}

// The hub asks for the password: the answer proves it without sending it.
// Without a password there is nothing to answer.
void TcpSession::link_challenged(const std::vector<std::uint8_t>& b) {
  // Setting refused_ here makes join_open report the failure just as if the hub had sent a
  // refusal.
  if (b.size() != 4 + CHALLENGE_BYTES || password.empty()) {
    refused_ = NET_INVALIDPASSWORD;
    return;
  }
  Sha256Digest answer{};
  if (!challenge_answer(password, b.data() + 4, &answer)) {
    refused_ = NET_GENERIC;
    return;
  }
  std::vector<std::uint8_t> m;
  m.reserve(4 + answer.size());
  put32(&m, CTL_ANSWER);
  m.insert(m.end(), answer.begin(), answer.end());
  if (!link_->queue(LAYER_ID, LAYER_ID, m.data(), m.size()) || !link_->flush()) link_lost();
}

// Runs once per link: later calls return at lost_, so the program gets a single notice. Before the
// welcome there is none, because join_open returns the error itself. The closed stream object
// stays until link_close.
void TcpSession::link_lost() {
  if (lost_) return;
  lost_ = true;
  if (link_) link_->close();
  if (welcomed_) push_notice(put_out_ ? NET_SYS_PUT_OUT : NET_SYS_SESSION_LOST);
}

// Ends the link from this side, without a notice. found_ is kept, so the same session can be
// joined again without a new query.
void TcpSession::link_close() {
  if (link_) {
    if (!lost_) link_->close_gracefully(200);
    link_.reset();
  }
  welcomed_ = false;
  refused_ = 0;
  lost_ = false;
  put_out_ = false;
  player_answered_ = false;
  player_given_ = 0;
}

}  // namespace plat::netx
