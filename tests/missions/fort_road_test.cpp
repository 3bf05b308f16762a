// The first visit of each generated fort as a newcomer plays it: the fort
// set up with a first raid its level draws, the hero left standing where he
// arrived inside the north gate while the player looks round, then walked
// to the commander's office. Whichever raid came, the garrison at the gates
// meets it and the hero reaches the office door alive. A later visit's
// party sent out to the exit flag gets there.
#include <cstring>

#include "generated_level_fixture.h"

#include "combat/character_ai.h"
#include "combat/unit_update.h"
#include "missions/base_raids.h"
#include "missions/party_start.h"
#include "movement/group_move.h"
#include "movement/path_requests.h"
#include "net/random_monsters.h"
#include "net/setup_state.h"
#include "tools/levels/fort.h"
#include "ui/game_input.h"
#include "world/base_state.h"
#include "world/level_start.h"
#include "world/roster.h"
#include "world/random.h"

namespace {

class FortRoad : public GeneratedLevelStep {
 protected:
  void TearDown() override {
    net_animals_option = 0;
    single_mission_mode = 0;
    GeneratedLevelStep::TearDown();
  }
  // World steps as the game screen's tick runs them, without drawing.
  static void play(int n) {
    for (int i = 0; i < n && mission_end_code == 0; ++i) {
      update_units();
      run_deferred_path();
      update_world();
      update_character_ai();
    }
  }
  // The fort of the side's first visit as its set-up leaves it, with the
  // raid `event`.
  static void set_up_fort(int side, int event) {
    set_local_side(std::uint8_t(side));
    level_number = side == 0 ? 1 : 19;
    leader_roster_id = std::int8_t(side == 0 ? 0 : 7);
    std::strcpy(player_name, "Joueur");
    single_mission_mode = 0;
    base_mode = 1;
    base_party_placed = 0;
    ASSERT_EQ(start_base_level(), 1);
    set_random_state(std::uint32_t(5 + event));
    ASSERT_TRUE(start_base_raid(event));
    net_animals_option = 2;
    place_random_monsters();
    reset_units_for_level(0);
  }
};

TEST_F(FortRoad, WhateverTheFirstRaidTheHeroReachesTheOffice) {
  struct fort {
    int side;
    int door_x, door_y;  // the commander's office door
  };
  constexpr fort forts[] = {{0, 68, 129}, {1, 80, 109}};
  constexpr int looking_round = 800;  // steps, most of a minute of play
  // The first level's raids of more than one raider: war parties for the
  // office, hidden ambushers, a column crossing the map.
  for (const fort& f : forts)
    for (int event : {0, 1, 3, 6}) {
      SCOPED_TRACE(std::to_string(f.side) + " event " + std::to_string(event));
      reset_world_globals();  // the folder written once serves every case
      alloc_map_planes(0);
      ASSERT_NO_FATAL_FAILURE(set_up_fort(f.side, event));
      // The garrison stands at its posts.
      for (int i = 0; i < gen::fort_garrison_size; ++i) {
        const unit_record& g = unit_table[std::size_t(gen::fort_garrison_first_slot + i)];
        EXPECT_EQ(g.status, 0);
        EXPECT_EQ(g.side, 3);
      }
      play(looking_round);
      // The hero walks to the cell before the door (the door itself opens
      // the briefing); a walk a fight broke off is taken up again, as the
      // player's next click would.
      const std::int32_t before_door = (f.door_y - 1) * map_width + f.door_x;
      unit_record& hero = unit_table[0];
      int step = 0;
      for (; step < 1500 && hero.status == 0 && hero.cell != before_door; ++step) {
        if (hero.moving == 0 && hero.action == 0) {
          path_target_cell = before_door;
          plan_unit_path(0);
        }
        play(1);
      }
      EXPECT_EQ(hero.status, 0);
      EXPECT_EQ(hero.cell, before_door) << "after " << step << " steps";
    }
}

// A later visit's party, stopped in a row against the south palisade on its
// way out (a fight broke its walk off), is sent to the exit flag again, all
// three selected. The member in the middle, its friends still on the cells
// beside it when its turn to plan came, said it could not get there and
// stayed, at every new order. All three walk round by the gate into the
// exit's zone.
TEST_F(FortRoad, APartyStoppedAtThePalisadeReachesTheExitFlagWhenSentAgain) {
  reset_world_globals();
  alloc_map_planes(0);
  set_local_side(0);
  level_number = 2;
  leader_roster_id = 0;
  std::strcpy(player_name, "Joueur");
  single_mission_mode = 0;
  base_mode = 1;
  base_party_placed = 0;
  ASSERT_EQ(start_base_level(), 1);
  // The commander's orders placed the exit by the south edge.
  base_party_placed = 1;
  for (std::uint32_t r = 1; r < 64; ++r) {
    set_random_state(r * 7919);
    place_party_at_start();
    if (base_visit_kind == 2) break;
  }
  ASSERT_EQ(base_visit_kind, 2);
  const std::int32_t flag = 196 * map_width + 116;
  ASSERT_EQ(item_plane[flag], 30002);
  for (int s = 0; s < people_count; ++s) unit_table[std::size_t(s)].selected = 0;
  for (int s = 0; s < 3; ++s) {
    if (s > 0) ASSERT_EQ(load_character(s, s, 0), 1);
    unit_record& u = unit_table[std::size_t(s)];
    u.status = 0;
    u.side = 0;
    place_unit(s, 75 + s, 140, 8);
    u.selected = 1;
  }
  pointer_cell = flag;
  order_group_move();
  play(1500);
  for (int s = 0; s < 3; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    const int col = u.x / 25, row = u.y / 25;
    EXPECT_TRUE(col >= exit_zone.x0[0] && col <= exit_zone.x1[0] && row >= exit_zone.y0[0] && row <= exit_zone.y1[0])
        << "member " << s << " at " << col << "," << row;
  }
}

}  // namespace
