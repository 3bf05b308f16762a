// The in-process test provider: a session object whose peers are the test.
#include "platform/net_test_provider.h"

#include <algorithm>
#include <map>
#include "platform/net_internal.h"

namespace plat {

// "KSN test provide" in ASCII.
const NetGuid NET_PROVIDER_TEST{
    {0x4B, 0x53, 0x4E, 0x20, 0x74, 0x65, 0x73, 0x74, 0x20, 0x70, 0x72, 0x6F, 0x76, 0x69, 0x64, 0x65}};

namespace netx {

const NetGuid NET_PROVIDER_TEST_GUID = NET_PROVIDER_TEST;

namespace {

bool g_installed = false;
// Shared by all test sessions and read at each call, so a test can change a result between two
// calls. Only first_player is read once, when the session is made.
NetTestSettings g_settings;

// Nothing leaves the process: send only records the message in sent, and what a peer would do
// comes in through the net_test_ functions below, which push into the session's inbox.
class TestSession : public Session {
 public:
  TestSession();
  ~TestSession() override;
  int open(const NetSessionDesc& d, bool create) override {
    if (g_settings.open_result != NET_OK) return g_settings.open_result;
    desc = d;
    desc.max_players = create ? d.max_players : NET_MAX_PLAYERS;
    if (create && desc.instance.is_null()) desc.instance = random_guid();
    // A join takes the whole description of the listed session with the same instance; if none
    // matches, the caller's stays, with max_players set to NET_MAX_PLAYERS.
    if (!create) {
      for (const NetSessionDesc& s : g_settings.sessions)
        if (s.instance == d.instance) desc = s;
    }
    is_open = true;
    is_host = create;
    host_player = create ? 0 : g_settings.host_player;
    return NET_OK;
  }
  // sent and next_id outlive a close: with first_player 5 and one player created, the next player
  // after reopening gets 6.
  int close() override {
    is_open = false;
    local_player = 0;
    players.clear();
    return NET_OK;
  }
  int create_player(const char* name, std::uint32_t* id) override {
    if (g_settings.create_player_result != NET_OK) return g_settings.create_player_result;
    local_player = next_id++;
    if (is_host) host_player = local_player;
    players[local_player] = name;
    if (id) *id = local_player;
    return NET_OK;
  }
  int destroy_player(std::uint32_t id) override {
    players.erase(id);
    local_player = 0;
    return NET_OK;
  }
  int send(std::uint32_t from, std::uint32_t to, const std::uint8_t* data, std::uint32_t size) override {
    sent.push_back(NetSentMessage{from, to, std::vector<std::uint8_t>(data, data + size)});
    return NET_OK;
  }
  int enum_sessions(const NetGuid& application, NetSessionCallback cb, void* context) override {
    std::uint32_t n = 0;
    for (const NetSessionDesc& s : g_settings.sessions) {
      if (s.application != application) continue;
      // Only sessions of the asked application count towards the limit.
      if (++n > NET_MAX_SESSIONS_LISTED || !cb(s, context)) break;
    }
    return NET_OK;
  }
  int enum_players(NetPlayerCallback cb, void* context) override {
    for (const auto& [id, name] : players)
      if (!cb(id, name.c_str(), context)) break;
    return NET_OK;
  }
  int set_desc(const NetSessionDesc& d) override {
    desc.flags = d.flags;
    return NET_OK;
  }
  // As the hub does: the player's going is told to the host.
  int put_out_player(std::uint32_t id) override {
    push_destroyed(id);
    return NET_OK;
  }
  std::uint32_t max_buffer() const override { return g_settings.max_buffer; }

  std::uint32_t next_id = 0;
  // Ordered by id, so enum_players lists the players in ascending order.
  std::map<std::uint32_t, std::string> players;
  std::vector<NetSentMessage> sent;
};

// Does not own the session; it is null when the newest one is gone.
TestSession* g_provider_last = nullptr;

TestSession::TestSession() : next_id(g_settings.first_player) { g_provider_last = this; }
TestSession::~TestSession() {
  // A newer session may have taken the place already, and must then stay the driven one.
  if (g_provider_last == this) g_provider_last = nullptr;
}

// The handle is only compared, not followed, so one whose session was destroyed is not read
// through.
TestSession* test_session(NetHandle h) {
  // Only the object the provider made last is driven; a stale handle is ignored.
  return h != nullptr && reinterpret_cast<TestSession*>(h) == g_provider_last ? g_provider_last : nullptr;
}

}  // namespace

Session* make_test_session() { return g_installed ? new TestSession() : nullptr; }
bool test_provider_installed() { return g_installed; }

}  // namespace netx

using namespace netx;

// Both installing and removing reset the settings, so a test changes them after this call.
void net_test_install(bool on) {
  g_installed = on;
  g_settings = NetTestSettings{};
}

NetTestSettings& net_test_settings() { return g_settings; }

NetHandle net_test_session() { return reinterpret_cast<NetHandle>(static_cast<Session*>(g_provider_last)); }

// The reference is to the live record: later sends and net_test_clear_sent change it. A handle
// that is not the driven session gives an empty list.
const std::vector<NetSentMessage>& net_test_sent(NetHandle h) {
  static const std::vector<NetSentMessage> none;
  TestSession* s = test_session(h);
  return s ? s->sent : none;
}

void net_test_clear_sent(NetHandle h) {
  if (TestSession* s = test_session(h)) s->sent.clear();
}

// The message is addressed to the local player, whose id is 0 until create_player has run.
void net_test_deliver(NetHandle h, std::uint32_t from, const std::vector<std::uint8_t>& bytes) {
  if (TestSession* s = test_session(h)) s->push(from, s->local_player, bytes);
}

void net_test_created(NetHandle h, std::uint32_t id, const std::string& short_name) {
  if (TestSession* s = test_session(h)) {
    // The list keeps at most NET_NAME_BYTES - 1 characters, leaving room for the closing zero;
    // push_created gets the name uncut.
    s->players[id] = short_name.substr(0, NET_NAME_BYTES - 1);
    s->push_created(id, short_name.c_str());
  }
}

void net_test_destroyed(NetHandle h, std::uint32_t id) {
  if (TestSession* s = test_session(h)) {
    // Removed before the notice is pushed, so the player is already off the list when the program
    // reads it.
    s->players.erase(id);
    s->push_destroyed(id);
  }
}

void net_test_session_lost(NetHandle h) {
  // Only the notice is pushed: is_open and the players stay as they were until the program closes
  // the session.
  if (TestSession* s = test_session(h)) s->push_notice(NET_SYS_SESSION_LOST);
}

void net_test_put_out(NetHandle h) {
  if (TestSession* s = test_session(h)) s->push_notice(NET_SYS_PUT_OUT);
}

void net_test_host(NetHandle h) {
  if (TestSession* s = test_session(h)) s->push_notice(NET_SYS_HOST);
}

}  // namespace plat
