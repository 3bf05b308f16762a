// The public session calls: handle checks, the receive queue shared by the
// providers, and the service pass the message loops run.
#include <algorithm>
#include <cstring>
#include <random>
#include "platform/faults.h"
#include "platform/net_internal.h"

namespace plat {
namespace netx {
namespace {

// Puts checked calls in front of the provider objects. net_create enters a new Session in this
// list and hands out its address as the handle; calls that take a handle look it up through live
// before they use the object. They then test the state, such as open, host or own player, and pass
// the work to the provider's virtual methods. Incoming messages enter an object's inbox through
// push and leave it through receive, with net_service giving the providers their turn in between.
std::vector<Session*> g_sessions;

}  // namespace

void put_guid(std::vector<std::uint8_t>* out, const NetGuid& g) {
  out->insert(out->end(), g.bytes.begin(), g.bytes.end());
}

NetGuid get_guid(const std::uint8_t* p) {
  NetGuid g;
  std::memcpy(g.bytes.data(), p, g.bytes.size());
  return g;
}

void put_name(std::vector<std::uint8_t>* out, const char* name) {
  // Stopping one byte short of the field leaves room for a final NUL. A null name gives a field of
  // zeros.
  std::size_t n = name ? strnlen(name, NET_NAME_BYTES - 1) : 0;
  for (int i = 0; i < NET_NAME_BYTES; ++i) out->push_back(std::size_t(i) < n ? std::uint8_t(name[i]) : 0);
}

// The search stays within both the bytes left and the field's limit. On failure out keeps its old
// value.
bool get_text(const std::uint8_t* p, std::size_t room, std::size_t max, std::string* out) {
  const std::size_t limit = std::min(room, max);
  const void* nul = std::memchr(p, 0, limit);
  if (nul == nullptr) return false;
  out->assign(reinterpret_cast<const char*>(p), std::size_t(static_cast<const std::uint8_t*>(nul) - p));
  return true;
}

NetGuid random_guid() {
  std::random_device rd;
  NetGuid g;
  // Each draw fills four bytes, so the size of the id must be a multiple of four.
  for (std::size_t i = 0; i < g.bytes.size(); i += 4) {
    const std::uint32_t v = rd();
    for (std::size_t k = 0; k < 4; ++k) g.bytes[i + k] = std::uint8_t(v >> (8 * k));
  }
  // A new id must never count as null, so that one outcome is changed.
  if (g.is_null()) g.bytes[0] = 1;
  return g;
}

// The caller passes the room in *size and gets the length back. If the buffer is null or too
// small, the message stays at the front, so the caller can learn the size and call again.
int Session::receive(std::uint32_t* from, std::uint32_t* to, std::uint8_t* buffer, std::uint32_t* size) {
  if (inbox_.empty()) return NET_NOMESSAGES;
  Queued& q = inbox_.front();
  const std::uint32_t n = std::uint32_t(q.bytes.size());
  if (buffer == nullptr || *size < n) {
    *size = n;
    return NET_BUFFERTOOSMALL;
  }
  if (n != 0) std::memcpy(buffer, q.bytes.data(), n);
  *size = n;
  if (from) *from = q.from;
  if (to) *to = q.to;
  // inbox_bytes_ must remain the sum of the queued sizes, since push measures its limit by it.
  inbox_bytes_ -= n;
  inbox_.pop_front();
  return NET_OK;
}

bool Session::push(std::uint32_t from, std::uint32_t to, std::vector<std::uint8_t> bytes) {
  // Either limit refuses a message: with 8388600 bytes waiting, 8 more fit and 9 do not. System
  // messages skip the test, so news of players coming and going is not lost to a full queue.
  if (from != NET_SYSTEM_PLAYER && (inbox_.size() >= INBOX_MESSAGES || inbox_bytes_ + bytes.size() > INBOX_BYTES))
    return false;
  // Counted before the move, which leaves bytes empty.
  inbox_bytes_ += bytes.size();
  inbox_.push_back(Queued{from, to, std::move(bytes)});
  return true;
}

// Message layout: type, id, then the padded name, 4 + 4 + 20 = 28 bytes.
void Session::push_created(std::uint32_t id, const char* name) {
  std::vector<std::uint8_t> m;
  put32(&m, NET_SYS_CREATE_PLAYER);
  put32(&m, id);
  put_name(&m, name);
  push(NET_SYSTEM_PLAYER, local_player, std::move(m));
}

void Session::push_destroyed(std::uint32_t id) {
  std::vector<std::uint8_t> m;
  put32(&m, NET_SYS_DESTROY_PLAYER);
  put32(&m, id);
  push(NET_SYSTEM_PLAYER, local_player, std::move(m));
}

void Session::push_notice(std::uint32_t type) {
  std::vector<std::uint8_t> m;
  put32(&m, type);
  push(NET_SYSTEM_PLAYER, local_player, std::move(m));
}

void Session::clear_inbox() {
  inbox_.clear();
  inbox_bytes_ = 0;
}

void register_session(Session* s) { g_sessions.push_back(s); }
void unregister_session(Session* s) { std::erase(g_sessions, s); }

// Compares addresses only and does not follow the handle until it is found, so a null or unknown
// one simply gives null.
Session* live(NetHandle h) {
  auto* s = reinterpret_cast<Session*>(h);
  return std::find(g_sessions.begin(), g_sessions.end(), s) != g_sessions.end() ? s : nullptr;
}

}  // namespace netx

using namespace netx;

// "KSN TCP provider" in ASCII.
const NetGuid NET_PROVIDER_TCP{
    {0x4B, 0x53, 0x4E, 0x20, 0x54, 0x43, 0x50, 0x20, 0x70, 0x72, 0x6F, 0x76, 0x69, 0x64, 0x65, 0x72}};

// Returns how many providers were offered. A callback that returns false after the first ends the
// listing; the answer to the last one does not matter.
int net_enumerate_providers(NetProviderCallback callback, void* context) {
  if (!callback || fault_hit(Fault::net_enumerate)) return 0;
  int n = 1;
  if (!callback(NET_PROVIDER_TCP, "Internet TCP/IP", context)) return n;
  if (test_provider_installed()) {
    ++n;
    callback(NET_PROVIDER_TEST_GUID, "Test provider", context);
  }
  return n;
}

NetHandle net_create(const NetGuid& provider) {
  Session* s = nullptr;
  if (provider == NET_PROVIDER_TCP) s = make_tcp_session();
  else if (provider == NET_PROVIDER_TEST_GUID) s = make_test_session();
  // An unknown provider id ends here as well as a provider that made no object.
  if (!s) return nullptr;
  register_session(s);
  return reinterpret_cast<NetHandle>(s);
}

void net_release(NetHandle h) {
  Session* s = live(h);
  if (!s) return;
  // Closing comes first, while the object is still registered; it leaves the list before the
  // delete, so live cannot find a freed object. A second release of the handle finds nothing and
  // returns.
  if (s->is_open) s->close();
  unregister_session(s);
  delete s;
}

int net_set_password(NetHandle h, const std::string& password) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  if (s->is_open) return NET_GENERIC;  // a session keeps the password it opened with
  s->password = password;
  return NET_OK;
}

int net_open(NetHandle h, const NetSessionDesc& desc, bool create) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  if (s->is_open) return NET_GENERIC;
  // is_open is not set here; that is left to the provider's open.
  return s->open(desc, create);
}

int net_close(NetHandle h) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  if (!s->is_open) return NET_NOSESSION;
  return s->close();
}

int net_create_player(NetHandle h, const char* short_name, std::uint32_t* id) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  if (!s->is_open) return NET_NOSESSION;
  if (s->local_player != 0) return NET_GENERIC;  // one player an object
  return s->create_player(short_name ? short_name : "", id);
}

int net_destroy_player(NetHandle h, std::uint32_t id) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  if (!s->is_open) return NET_NOSESSION;
  // Zero is tested apart because local_player is 0 while there is no player, and the two would
  // match.
  if (id == 0 || id != s->local_player) return NET_INVALIDPLAYER;
  return s->destroy_player(id);
}

int net_put_out_player(NetHandle h, std::uint32_t id) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  if (!s->is_open) return NET_NOSESSION;
  if (!s->is_host) return NET_GENERIC;
  // The host cannot put out its own player this way; net_destroy_player is the call for that.
  if (id == 0 || id == s->local_player) return NET_INVALIDPLAYER;
  return s->put_out_player(id);
}

int net_send(NetHandle h, std::uint32_t from, std::uint32_t to, const void* data, std::uint32_t size) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  // Serving comes before the tests of is_open and local_player, so they judge the state it leaves
  // behind.
  net_service();
  if (fault_hit(Fault::net_send)) return NET_GENERIC;
  if (!s->is_open) return NET_NOSESSION;
  if (from == 0 || from != s->local_player) return NET_INVALIDPLAYER;
  // Null data is accepted for an empty message only.
  if (size > NET_MAX_MESSAGE || (size != 0 && data == nullptr)) return NET_INVALIDPARAMS;
  return s->send(from, to, static_cast<const std::uint8_t*>(data), size);
}

int net_receive(NetHandle h, std::uint32_t* from, std::uint32_t* to, void* buffer, std::uint32_t* size) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  // size carries the room in and the length out, so it is required; from and to may be null.
  if (size == nullptr) return NET_INVALIDPARAMS;
  // Serving first lets messages that have just arrived be returned by this same call.
  net_service();
  return s->receive(from, to, static_cast<std::uint8_t*>(buffer), size);
}

int net_get_session_desc(NetHandle h, NetSessionDesc* out) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  if (!s->is_open) return NET_NOSESSION;
  // A null out makes the call a mere test for an open session.
  if (out) *out = s->desc;
  return NET_OK;
}

int net_set_session_desc(NetHandle h, const NetSessionDesc& desc) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  if (!s->is_open) return NET_NOSESSION;
  if (!s->is_host) return NET_GENERIC;
  return s->set_desc(desc);
}

// Needs no open session, unlike the description calls above.
int net_max_buffer_size(NetHandle h, std::uint32_t* size) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  if (size) *size = s->max_buffer();
  return NET_OK;
}

int net_enum_sessions(NetHandle h, const NetGuid& application, NetSessionCallback callback, void* context) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  if (!callback) return NET_INVALIDPARAMS;
  // No open session is asked for, so a program can search before it joins one.
  return s->enum_sessions(application, callback, context);
}

int net_direct_session_queries(NetHandle h, const std::string& host, std::uint16_t port) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  return s->direct_queries(host, port);
}

int net_enum_players(NetHandle h, NetPlayerCallback callback, void* context) {
  Session* s = live(h);
  if (!s) return NET_INVALIDOBJECT;
  if (!s->is_open) return NET_NOSESSION;
  if (!callback) return NET_INVALIDPARAMS;
  return s->enum_players(callback, context);
}

// Zero covers both a dead handle and a session whose host player is not set.
std::uint32_t net_host_player(NetHandle h) {
  Session* s = live(h);
  return s ? s->host_player : 0;
}

// Zero unless the object is open and hosting, so a joiner never reports a port.
std::uint16_t net_host_port(NetHandle h) {
  Session* s = live(h);
  return s && s->is_open && s->is_host ? s->port() : 0;
}

void net_service() {
  // A copy: serving never creates or frees objects, but stay safe if it did.
  const std::vector<Session*> all = g_sessions;
  // Each pointer is looked up again, so an object released earlier in the pass is skipped.
  for (Session* s : all)
    if (live(reinterpret_cast<NetHandle>(s))) s->service();
}

}  // namespace plat
