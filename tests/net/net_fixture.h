// A network game on the in-process test provider: this machine as the
// master or as a slave, peers played by the test through the provider.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/main_windows.h"
#include "net/chat_window.h"
#include "net/connection_screen.h"
#include "net/game_dispatch.h"
#include "net/lobby_dialogs.h"
#include "net/lobby_messages.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/network.h"
#include "net/reply_round.h"
#include "net/session.h"
#include "platform/faults.h"
#include "platform/headless.h"
#include "platform/headless_commands.h"
#include "platform/net_test_provider.h"
#include "platform/window.h"
#include "world/unit_codec.h"

namespace nettest {

constexpr std::uint32_t HOST_ID = 0x1001;  // the master's player as a slave is told
constexpr std::uint32_t OWN_ID = 0x2001;   // the player this machine creates
constexpr std::uint32_t PEER_ID = 0x3001;  // peer k is PEER_ID + k

inline std::vector<std::uint8_t> bytes_of(const std::string& s) {
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

// A game message as the wire carries it; length_field < 0 gives the true length.
inline std::vector<std::uint8_t> game_frame(std::uint32_t type, std::uint32_t sender,
                                            const std::vector<std::uint8_t>& payload, std::int64_t length_field = -1) {
  std::vector<std::uint8_t> f(GAME_FRAME_OVERHEAD + payload.size());
  game_message_header h;
  h.type = type;
  h.length = length_field < 0 ? std::uint32_t(payload.size()) : std::uint32_t(length_field);
  h.sender = sender;
  encode_game_header(h, f.data() + 1);
  if (!payload.empty()) std::memcpy(f.data() + GAME_FRAME_OVERHEAD, payload.data(), payload.size());
  return f;
}

// Test code run inside the next message loop that takes a script line: a
// modal dialog's (the lobbies, the session list) runs it while it is up.
inline std::deque<std::function<void()>>& inside_steps() {
  static std::deque<std::function<void()>> steps;
  return steps;
}
inline plat::ScriptStatus run_inside_step(const std::vector<std::string>&) {
  if (inside_steps().empty()) return plat::ScriptStatus::failed;
  std::function<void()> step = std::move(inside_steps().front());
  inside_steps().pop_front();
  step();
  return plat::ScriptStatus::done;
}
inline void run_inside_loop(std::function<void()> step) {
  plat::headless_add_command("test-step", run_inside_step, nullptr);
  inside_steps().push_back(std::move(step));
  plat::headless_script_line("test-step");
}

// What reached the game handler.
struct Handed {
  game_message_header header;
  std::vector<std::uint8_t> payload;
};
inline std::vector<Handed>& handed() {
  static std::vector<Handed> h;
  return h;
}
inline void record_handler(const game_message_header& h, const std::uint8_t* p) {
  handed().push_back(Handed{h, std::vector<std::uint8_t>(p, p + h.length)});
}

// A table record as a peer would send it.
inline machine_record record(std::uint8_t flags, const char* name, std::uint32_t id, std::uint8_t slot) {
  machine_record r;
  r.flags = flags;
  set_machine_name(r, name);
  r.player_id = id;
  r.slot = slot;
  return r;
}

// The master's team message admitting machine index with the given table.
inline std::vector<std::uint8_t> initial_team(int slot, int index, int count, int launched,
                                              const std::array<std::uint8_t, 4>& owners,
                                              const std::array<machine_record, 4>& table) {
  std::vector<std::uint8_t> m(INITIAL_TEAM_SIZE, 0);
  m[0] = LOBBY_INITIAL_TEAM;
  m[1] = std::uint8_t(slot);
  m[2] = std::uint8_t(index);
  m[3] = std::uint8_t(count);
  m[4] = std::uint8_t(launched);
  std::memcpy(m.data() + 5, owners.data(), 4);
  for (std::size_t i = 0; i < 4; ++i) encode_machine_record(table[i], m.data() + 9 + i * MACHINE_RECORD_SIZE);
  return m;
}

// A frame and its MDI client, for the chat window to live in.
inline plat::LResult test_frame_proc(plat::Hwnd h, std::uint32_t m, plat::WParam w, plat::LParam l) {
  return plat::def_window_proc(h, m, w, l);
}
inline void make_chat_parent() {
  plat::WindowClass wc;
  wc.proc = test_frame_proc;
  wc.class_name = "NetTestFrame";
  plat::register_class(wc);
  frame_window = plat::create_window(0, "NetTestFrame", "Kestrane",
                                     plat::STYLE_OVERLAPPED | plat::STYLE_CAPTION | plat::STYLE_VISIBLE, 0, 0, 800,
                                     600, nullptr, 0, nullptr, nullptr);
  plat::ClientCreateStruct ccs;
  mdi_client_window = plat::create_window(0, "MDICLIENT", "", plat::STYLE_CHILD | plat::STYLE_VISIBLE, 0, 0, 790, 570,
                                          frame_window, 0, nullptr, &ccs);
}

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless_reset();
    make_chat_parent();
    start_network();
  }
  // The network state every test starts from, once the windows are made.
  void start_network() {
    plat::net_test_install(true);
    ::setenv("KSN_COMPUTERNAME", "HOTE", 1);
    init_network(nullptr, nullptr, "Kestrane");
    reset_machine_table();
    lobby_launched_flag = 0;
    forget_refused_players();
    clear_dispatched_cases();
    transport_use = {};
    current_round = {};
    current_round_completion = nullptr;
    net_messages_handed = 0;
    net_messages_dropped = 0;
    handed().clear();
    inside_steps().clear();
    plat::headless_clear_box_log();
  }
  void TearDown() override {
    close_network_windows();
    plat::net_test_install(false);
    plat::fault_clear_all();
    ::unsetenv("KSN_COMPUTERNAME");
  }

  plat::NetHandle session() const { return plat::net_test_session(); }
  const std::vector<plat::NetSentMessage>& sent() const { return plat::net_test_sent(session()); }
  void clear_sent() { plat::net_test_clear_sent(session()); }

  // Hosts as "Maître" does and admits peers 1 .. machines - 1. The lobby
  // ends at once (no script line keeps it up): the session stays.
  void become_master(int machines = 1) {
    plat::net_test_settings().first_player = OWN_ID;
    provider_guid = plat::NET_PROVIDER_TEST;
    ASSERT_EQ(create_dplay_object(), 1);
    ASSERT_EQ(open_or_join_session("Kestrane - HOTE", 1), 1);
    host_network_game();
    for (int k = 1; k < machines; ++k) {
      plat::net_test_created(session(), PEER_ID + std::uint32_t(k), "JOUEUR" + std::to_string(k));
      receive_network_messages();
    }
    ASSERT_EQ(connected_machines, machines);
    clear_sent();
    plat::headless_clear_box_log();  // the lobby's line
  }

  // Joins as "Esclave" does; the machine then waits for its admission.
  void join_waiting(const std::string& computer = "JOUEUR1", const std::string& session_name = "Kestrane - HOTE") {
    ::setenv("KSN_COMPUTERNAME", computer.c_str(), 1);
    plat::NetTestSettings& s = plat::net_test_settings();
    s.first_player = OWN_ID;
    s.host_player = HOST_ID;
    plat::NetSessionDesc d;
    d.application = plat::NET_PROVIDER_TEST;
    d.instance.bytes[0] = 7;
    d.name = session_name;
    d.max_players = 4;
    s.sessions = {d};
    provider_guid = plat::NET_PROVIDER_TEST;
    ASSERT_EQ(create_dplay_object(), 1);
    plat::headless_answer_box(plat::ID_OK);  // the session list's "OK"
    ASSERT_EQ(open_or_join_session("", 0), 1);
    plat::headless_clear_box_log();  // the list's line
    register_game_net_callbacks();
    ASSERT_EQ(awaiting_admission, 1);
  }

  // Joins and is admitted as machine own of machines; record k plays slot k.
  // The slave's lobby ends at once unless a script line keeps it up.
  void become_slave(int own, int machines, int launched = 0) {
    join_waiting("JOUEUR" + std::to_string(own));
    deliver(HOST_ID, initial_team(own, own, machines, launched, owners_of(machines), table_of(own, machines)));
    ASSERT_EQ(own_machine_index, own);
    clear_sent();
    plat::headless_clear_box_log();  // the lobby's line
  }

 public:
  static std::array<std::uint8_t, 4> owners_of(int machines) {
    std::array<std::uint8_t, 4> o{SLOT_FREE, SLOT_FREE, SLOT_FREE, SLOT_FREE};
    for (int i = 0; i < machines; ++i) o[std::size_t(i)] = std::uint8_t(i);
    return o;
  }
  // The master's table with this machine at own; peer k has PEER_ID + k.
  static std::array<machine_record, 4> table_of(int own, int machines) {
    std::array<machine_record, 4> t{};
    t[0] = record(1, "HOTE", HOST_ID, 0);
    for (int k = 1; k < machines; ++k)
      t[std::size_t(k)] = record(0, ("JOUEUR" + std::to_string(k)).c_str(),
                                 k == own ? OWN_ID : PEER_ID + std::uint32_t(k), std::uint8_t(k));
    return t;
  }
  static std::uint32_t player_of(int machine, int own) {
    if (machine == own) return OWN_ID;
    return machine == 0 ? HOST_ID : PEER_ID + std::uint32_t(machine);
  }


 protected:
  // A message from a peer's player, then one receive pass.
  void deliver(std::uint32_t from, const std::vector<std::uint8_t>& bytes) {
    plat::net_test_deliver(session(), from, bytes);
    receive_network_messages();
  }

  // The game messages sent, as (destination player, header, payload).
  struct SentGame {
    std::uint32_t to;
    game_message_header header;
    std::vector<std::uint8_t> payload;
  };
  std::vector<SentGame> sent_games() const {
    std::vector<SentGame> out;
    for (const plat::NetSentMessage& m : sent()) {
      if (m.bytes.size() < GAME_FRAME_OVERHEAD || m.bytes[0] != 0) continue;
      SentGame g;
      g.to = m.to;
      decode_game_header(m.bytes.data() + 1, g.header);
      g.payload.assign(m.bytes.begin() + GAME_FRAME_OVERHEAD, m.bytes.end());
      out.push_back(g);
    }
    return out;
  }
};

}  // namespace nettest
