// The duel map in memory, without the program, in a network game on the
// test provider: this machine the master or a slave of three machines,
// machine k playing slot k. Peers are played by the test through the
// provider; every game message this machine sends is kept.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/net_fixture.h"
#include "net/setup_state.h"
#include "world_fixture.h"
#include "tools/levels/net_maps.h"
#include "world/unit_table.h"

namespace netgame {

using nettest::game_frame;

class NetWorld : public nettest::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    provide_grey_table();
    init_tile_attributes();
    gen::build_duel_map();
    reset_world_globals();
    screen_mode = GAME_SCREEN;
    sent_messages().clear();
    call_log = &calls;
    game_message_tap = keep_message;
  }
  void TearDown() override {
    call_log = nullptr;
    game_message_tap = nullptr;
    reset_world_globals();
    player_slot_state.fill(-1);
    NetTest::TearDown();
  }

  // This machine as the master or as slave `own`; every slot of a machine
  // plays, the persons get their sides for this machine's slot.
  void master(int machines = 3) {
    become_master(machines);
    start_play();
  }
  void slave(int own, int machines = 3) {
    become_slave(own, machines);
    start_play();
  }
  void start_play() {
    network_mode = 2;
    assign_player_sides(1, 0);
    assign_player_slots(true);
    for (int s = 0; s < 4; ++s) player_slot_state[std::size_t(s)] = std::int8_t(s < connected_machines ? 1 : -1);
    sent_messages().clear();
    calls.clear();
  }

  // A frame of machine k, through the receive loop.
  void from(int machine, std::uint32_t type, const std::vector<std::uint8_t>& payload) {
    deliver(player_of(machine, own_machine_index), game_frame(type, std::uint32_t(machine), payload));
  }
  // The messages of a type this machine sent.
  static std::vector<sent_message> sent_of(std::uint32_t type) {
    std::vector<sent_message> out;
    for (const sent_message& m : sent_messages())
      if (m.type == type) out.push_back(m);
    return out;
  }
  int called(const std::string& name) const { return int(std::count(calls.begin(), calls.end(), name)); }
  static unit_record& unit(int slot) { return unit_table[std::size_t(slot)]; }

  std::vector<std::string> calls;
};

}  // namespace netgame
