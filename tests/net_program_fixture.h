// The program itself on the headless desktop, in a network game on the test
// provider: a generated game folder whose level 1 is the duel map, the
// program started on its title screen, then this machine hosting or joined
// as machine `own` of `machines`. Peers are played by the test: their
// frames are delivered through the provider, and what this machine sends
// is kept.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/call_log.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/message_loop.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "net/net_fixture.h"
#include "net/setup_state.h"
#include "net/start_handshake.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/registry.h"
#include "in_process_program.h"
#include "temp_folder.h"
#include "tools/gen.h"
#include "tools/levels/net_maps.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "world/level_state.h"

namespace netgame {

using nettest::game_frame;

class NetProgram : public nettest::NetTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempFolder>();
    ASSERT_TRUE(gen::write_fixed_files(folder_->path()));
    ASSERT_TRUE(gen::write_graphics(folder_->path()));
    ASSERT_TRUE(gen::write_world(folder_->path()));
    ASSERT_TRUE(gen::write_net_map(folder_->path(), "duel", 1));
    ASSERT_TRUE(gen::write_net_map(folder_->path(), "skirmish", gen::skirmish_level));
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    plat::headless_reset();
    plat::net_test_install(true);
    ASSERT_NO_FATAL_FAILURE(prepare_in_process_start(folder_->path(), scratch_.path()));
    level_number = 1;
    static int instance_marker = 0;
    ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, ""), 1);
    reset_machine_table();
    lobby_launched_flag = 0;
    forget_refused_players();
    clear_dispatched_cases();
    nettest::handed().clear();
    plat::headless_clear_box_log();
    reset_ready_count();
    call_log = &calls;
    game_message_tap = keep;
    kept().clear();
  }
  void TearDown() override {
    game_message_tap = nullptr;
    call_log = nullptr;
    close_network_windows();
    stop_in_process_program();
    level_number = 1;
    plat::net_test_install(false);
    ::unsetenv("KSN_COMPUTERNAME");
  }

  // Every game message this machine gave the transport, its own included.
  struct kept_message {
    std::uint32_t type;
    std::uint8_t destination;
    std::vector<std::uint8_t> payload;
  };
  static std::vector<kept_message>& kept() {
    static std::vector<kept_message> list;
    return list;
  }
  static void keep(std::uint32_t type, std::uint8_t destination, const void* payload, std::uint32_t length) {
    const auto* p = static_cast<const std::uint8_t*>(payload);
    kept().push_back({type, destination, p ? std::vector<std::uint8_t>(p, p + length) : std::vector<std::uint8_t>{}});
  }
  // The types kept, in order.
  static std::vector<std::uint32_t> kept_types() {
    std::vector<std::uint32_t> t;
    for (const kept_message& m : kept()) t.push_back(m.type);
    return t;
  }
  int called(const std::string& name) const { return int(std::count(calls.begin(), calls.end(), name)); }

  // A frame of machine k of the game this machine plays as machine own.
  void from(int machine, std::uint32_t type, const std::vector<std::uint8_t>& payload) {
    deliver(player_of(machine, own_machine_index), game_frame(type, std::uint32_t(machine), payload));
  }

  // The master's "&Jouer" with machines - 1 peers in the session.
  void host_game(int machines) {
    become_master(machines);
    ASSERT_EQ(start_hosted_game(), 1);
    kept().clear();
    calls.clear();
  }
  // A slave of the game: admitted, then the master's start of the set-up.
  void join_game(int own, int machines) {
    become_slave(own, machines);
    network_mode = 2;
    from(0, 103, {1});
    kept().clear();
    calls.clear();
  }

  static std::unique_ptr<TempFolder> folder_;
  TempFolder scratch_;
  std::vector<std::string> calls;
};

inline std::unique_ptr<TempFolder> NetProgram::folder_;

}  // namespace netgame
