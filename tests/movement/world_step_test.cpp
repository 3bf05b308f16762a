// The person pass of the world step: who moves, holds, waits and turns,
// water under the units, and the recovery of units whose steps are refused.
#include "world_fixture.h"

namespace {

using WorldMoves = WorldStep;

// A unit on cell (5, 5) facing east toward a wall on (6, 5): every step is
// refused and blocked_steps counts up.
struct blocked_case {
  const char* name;
  int slot;
  int side;
  // Value of move_state before the step; the one refusal adds 1, so 29 tests the count of 30 and
  // 30 tests 31.
  std::uint8_t blocked_before;
  int network;  // 0 single play, else a network master whose player slot is 0
  // Player slot that owns the unit; in a network case anything but 0 belongs to another machine's
  // player.
  int owner;
};

// Fixture for the refusal tests: they place a blocked unit, set move_state, usually one short of a
// threshold (10, 20 or 30), take one step and check what reaching that count does.
class RefusedSteps : public WorldMoves {
 protected:
  // Expects the map to be built already and puts the unit at pixel (125, 125) with its destination
  // at x 150, inside the wall. The result refers to the placed record itself, so callers can still
  // change it before stepping.
  unit_record& blocked_unit(int slot, int side) {
    gen::set_tile(6, 5, gen::wall_tile);
    unit_record& u = gen::add_unit(slot, side, 5, 5);
    send_to(u, 6, 5);
    u.facing = 12;
    return u;
  }
};

TEST_F(RefusedSteps, TenSnapsOntoTheCentreCell) {
  unit_record& u = blocked_unit(0, 0);
  u.x = 130;  // centre (142, 140): cell (5, 5)
  u.y = 128;
  // x and y were written by hand, so the cells stored in the record have to be worked out again.
  set_unit_cells(u);
  u.move_state = 9;
  steps(1);
  EXPECT_EQ(u.move_state, 10);
  // Centre 142 / 25 gives column 5, and 5 * 25 is 125; the row works out the same from 140.
  EXPECT_EQ(u.x, 125);
  EXPECT_EQ(u.y, 125);
  EXPECT_EQ(u.drawn_x, 130);  // the renderer erases from the old place
  EXPECT_EQ(u.drawn_y, 128);
}

TEST_F(RefusedSteps, TwentyPlansAgainToTheRightCell) {
  struct {
    const char* name;
    int side;
    std::uint8_t task;
    // 0 means no target for an own unit; -1 sends a unit with a task to its goal, but goes into
    // the plan as it stands when the task is 0.
    std::int32_t target_cell;
    std::uint8_t fighting;  // combat state 2
    std::uint8_t target_unit;
    std::int32_t expected;
  } cases[] = {
      {"own unit: its target cell", 0, 0, cell(10, 10), 0, 0, cell(10, 10)},
      {"own unit without target: its goal", 0, 0, 0, 0, 0, cell(12, 3)},
      {"unit with a task and no target: its goal", 3, 5, -1, 0, 0, cell(12, 3)},
      {"unit without task, target -1", 3, 0, -1, 0, 0, -1},
      {"enemy in a fight: its target's cell", 1, 0, cell(10, 10), 2, 3, cell(2, 12)},
      {"enemy in a fight with no target unit", 1, 0, cell(10, 10), 2, 199, cell(5, 5)},
      {"enemy in a fight with a hostile target", 1, 0, cell(10, 10), 2, 255, cell(5, 5)},
      {"enemy not fighting: its own cell", 1, 0, cell(10, 10), 0, 3, cell(5, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    // Slot 3 stands on (2, 12) as the target of the fighting enemy; 199 and 255 name no usable
    // target, so those cases expect the enemy's own cell.
    gen::add_unit(3, 0, 2, 12);
    const int slot = c.side == 1 ? 60 : c.side == 3 ? 10 : 0;
    unit_record& u = blocked_unit(slot, c.side);
    u.task = c.task;
    u.target_cell = c.target_cell;
    u.needs_update = c.fighting;
    u.target_unit = c.target_unit;
    u.step_x = 300;  // the goal of the whole move: cell (12, 3)
    u.step_y = 75;
    u.move_state = 19;
    steps(1);
    EXPECT_EQ(u.move_state, 20);
    EXPECT_EQ(called("plan_unit_path(" + std::to_string(slot) + ")"), 1);
    EXPECT_EQ(path_target_cell, c.expected);
    // -1 has no column or row to turn into pixels; for cell (10, 10) both destinations are 10 * 25
    // = 250.
    if (c.expected >= 0) {
      EXPECT_EQ(u.target_cell, c.expected);
      EXPECT_EQ(u.dest_x, (c.expected % W) * 25);
      EXPECT_EQ(u.dest_y, (c.expected / W) * 25);
    }
  }
}

TEST_F(RefusedSteps, ThirtyGivesUpOnItsCell) {
  const blocked_case cases[] = {
      {"own unit says k", 0, 0, 29, 0, 0},
      {"ally says k", 10, 3, 29, 0, 0},
      {"enemy is silent", 60, 1, 29, 0, 0},
      {"own unit of this machine's player", 0, 0, 29, 1, 0},
      {"unit of another machine's player: message 134", 0, 0, 29, 1, 2},
      {"the 31st refusal does nothing more", 0, 0, 30, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    // Messages pile up until they are cleared, so those of the case before would be counted here
    // too.
    sent_messages().clear();
    network_mode = c.network ? 2 : 0;
    unit_record& u = blocked_unit(c.slot, c.side);
    u.owner = c.owner;
    u.move_state = c.blocked_before;
    steps(1);
    const std::string line = "play_unit_line(" + std::to_string(c.slot) + ",k)";
    // Giving up happens on the count of exactly 30: the next refusal neither changes the
    // destination, nor speaks, nor sends.
    if (c.blocked_before == 30) {
      EXPECT_EQ(u.move_state, 31);
      EXPECT_EQ(u.dest_x, 150);  // still walking at the wall
      EXPECT_EQ(called(line), 0);
      EXPECT_TRUE(sent_messages().empty());
      continue;
    }
    EXPECT_EQ(u.dest_x, 125);  // destination and goal on its own cell
    EXPECT_EQ(u.dest_y, 125);
    EXPECT_EQ(u.step_x, 125);
    EXPECT_EQ(u.step_y, 125);
    // The unit's line is either played here or sent to the others as message 134, not both; the
    // enemy in single play does neither.
    const bool remote = c.network && c.owner != 0;
    EXPECT_EQ(called(line), (remote || c.side == 1) ? 0 : 1);
    std::vector<sent_message> speech;
    for (const auto& m : sent_messages())
      if (m.type == 134) speech.push_back(m);
    ASSERT_EQ(speech.size(), remote ? 1u : 0u);
    if (remote) {
      EXPECT_EQ(speech[0].destination, 254);
      EXPECT_EQ(speech[0].words(), (std::vector<int>{c.slot, 10, 0}));
    }
  }
  network_mode = 0;
}

TEST_F(WorldMoves, ATurnCostsOneStep) {
  unit_record& turning = gen::add_unit(0, 0, 5, 5);
  send_to(turning, 6, 5);
  turning.facing = 0;  // south, the goal lies east
  unit_record& straight = gen::add_unit(1, 0, 5, 8);
  send_to(straight, 6, 8);
  straight.facing = 12;
  steps(1);
  EXPECT_EQ(turning.facing, 12);
  EXPECT_EQ(turning.wait_counter, 1);
  EXPECT_EQ(straight.wait_counter, 0);
  // The wait is one step without a move.
  send_to(turning, 7, 5);
  // Read after the turning step, so the check does not depend on whether that step also moved the
  // unit.
  const std::int32_t x = turning.x;
  steps(1);
  EXPECT_EQ(turning.x, x);
  EXPECT_EQ(turning.wait_counter, 0);
  EXPECT_EQ(turning.moving, 1);
  steps(1);
  EXPECT_EQ(turning.x, x + 3);  // a step of 3 pixels
}

TEST_F(WorldMoves, UnitsThatAreNotMoved) {
  struct {
    const char* name;
    void (*set)(unit_record&);
  } cases[] = {
      {"in a boat", [](unit_record& u) { u.boat_plus_one = 1; }},
      {"hidden", [](unit_record& u) { u.hidden = 1; }},
      {"a joiner (task 53)", [](unit_record& u) { u.task = 53; }},
      {"sinking or held by a trigger", [](unit_record& u) { u.skill_active[10] = 3; }},
      {"standing (task 4)", [](unit_record& u) { u.task = 4; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& u = gen::add_unit(0, 0, 5, 5);
    send_to(u, 6, 5);
    u.facing = 12;
    c.set(u);
    // Two steps, because a unit that only lost one step to a wait would have moved on the second.
    steps(2);
    EXPECT_EQ(u.x, 125);
    EXPECT_EQ(u.y, 125);
  }
}

TEST_F(WorldMoves, HoldsCountOnlyInSinglePlay) {
  struct {
    const char* name;
    int side;
    int network;
    std::uint8_t task;
    // The hold is kept in companion_state, and one step in single play takes 1 from it; the
    // network cases leave it as it was.
    std::int16_t hold_before, hold_after;
    bool moves, replans;
  } cases[] = {
      {"own unit holds", 0, 0, 0, 2, 1, false, false},
      {"ally holds", 3, 0, 0, 2, 1, false, false},
      {"own unit in a network game walks", 0, 1, 0, 2, 2, true, false},
      {"enemy holds", 1, 0, 0, 2, 1, false, false},
      {"enemy re-plans when its hold ends", 1, 0, 0, 1, 0, false, true},
      {"an enemy guarding (task 3) does not", 1, 0, 3, 1, 0, false, false},
      {"supplier re-plans", 6, 0, 0, 1, 0, false, true},
      {"enemy in a network game walks", 1, 1, 0, 1, 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    network_mode = c.network ? 2 : 0;
    const int slot = c.side == 1 ? 60 : c.side == 6 ? 49 : c.side == 3 ? 10 : 0;
    unit_record& u = gen::add_unit(slot, c.side, 5, 5);
    send_to(u, 6, 5);
    u.facing = 12;
    u.task = c.task;
    u.companion_state = c.hold_before;
    steps(1);
    EXPECT_EQ(u.companion_state, c.hold_after);
    // Even a hold that falls from 1 to 0 costs this step, so x stays 125; a walking unit gets 125
    // + 3 = 128.
    EXPECT_EQ(u.x, c.moves ? 128 : 125);  // a step of 3 pixels
    EXPECT_EQ(called("replan_to_target_cell(" + std::to_string(slot) + ")"), c.replans ? 1 : 0);
  }
  network_mode = 0;
}

TEST_F(WorldMoves, AnOwnUnitWithoutDestinationPlansToItsTarget) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  // Destination (0, 0) counts as none, which makes an own unit plan a path without any refused
  // step before it.
  u.dest_x = u.dest_y = 0;
  u.target_cell = cell(9, 9);
  steps(1);
  EXPECT_EQ(called("plan_unit_path(0)"), 1);
  EXPECT_EQ(u.target_cell, cell(9, 9));
  EXPECT_EQ(u.dest_x, 225);
  unit_record& v = gen::add_unit(1, 0, 7, 7);
  v.dest_x = v.dest_y = 0;
  v.target_cell = 0;  // no target: its own cell
  steps(1);
  EXPECT_EQ(v.target_cell, cell(7, 7));
}

TEST_F(WorldMoves, StandingOrdersKeepTheUnitOnItsCell) {
  unit_record& standing = gen::add_unit(0, 0, 5, 5);
  send_to(standing, 6, 5);
  // Each unit gets one of the two orders alone, so either one must be enough to stop the walk.
  standing.ambush_wait = 1;
  unit_record& ordered = gen::add_unit(1, 0, 5, 8);
  send_to(ordered, 6, 8);
  ordered.order_code = 3;
  steps(1);
  EXPECT_EQ(standing.x, 125);
  EXPECT_EQ(standing.moving, 0);
  EXPECT_EQ(ordered.x, 125);
  EXPECT_EQ(ordered.moving, 0);
}

TEST_F(WorldMoves, ASlaveMovesNobody) {
  network_mode = 2;
  own_machine_index = 1;
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  send_to(u, 6, 5);
  u.facing = 12;
  gen::add_unit(60, 1, 9, 9);
  steps(1);
  const std::vector<std::string> head(calls.begin(), calls.begin() + 4);
  EXPECT_EQ(head, (std::vector<std::string>{"update_world", "update_merchant_button", "update_projectiles",
                                            "update_smoke_puffs"}));
  EXPECT_EQ(called("update_npcs"), 0);
  EXPECT_EQ(u.x, 125);
  // Occupancy, sight and look-out still run.
  EXPECT_EQ(occupancy_plane[cell(5, 5)], 1);
  EXPECT_EQ(occupancy_plane[cell(9, 9)], 61);
  EXPECT_EQ(called("scan_for_enemies(0)"), 1);
}

TEST_F(WorldMoves, AMasterStepsInTheirOrder) {
  canoes_needed = 1;
  gen::add_unit(0, 0, 5, 5);
  steps(1);
  const std::vector<std::string> expected = {"update_world",        "update_projectiles", "update_smoke_puffs",
                                             "run_cell_trigger(0)", "update_npcs",        "update_boats",
                                             "scan_for_enemies(0)"};
  // The whole list is compared, so an extra call fails too: the cell trigger comes before
  // update_npcs, the look-out after update_boats.
  EXPECT_EQ(calls, expected);
  canoes_needed = 0;
  steps(1);
  EXPECT_EQ(called("update_boats"), 0);
}

TEST_F(WorldMoves, WaterUnderTheUnits) {
  // The edges are tested on both sides: on the surface 797 and 834 are water while 796 and 835 are
  // land; in caves 473 and 522 are water while 472 and 523 are land. Tile 800 lies between the
  // surface edges and is land in a cave.
  struct {
    std::uint8_t cave;
    std::uint16_t tile;
    bool water;
  } cases[] = {
      {0, 796, false}, {0, 797, true}, {0, 820, true}, {0, 834, true},  {0, 835, false},
      {1, 472, false}, {1, 473, true}, {1, 522, true}, {1, 523, false}, {1, 800, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cave) + " " + std::to_string(c.tile));
    gen::build_map(W, H);
    underground = c.cave;
    network_mode = 2;  // a master: message 127 goes to the others
    sent_messages().clear();
    gen::set_tile(5, 5, c.tile);
    unit_record& u = gen::add_unit(0, 0, 5, 5);
    u.skill_active[10] = 1;  // can swim, on land
    u.skill_active[15] = 1;  // beaver skill on: mirrors land and water
    // A value of its own, so that the last word of message 127 can be told from the skill state.
    u.skill_charge[10] = 77;
    steps(1);
    EXPECT_EQ(u.skill_active[10], c.water ? 2 : 1);
    EXPECT_EQ(u.skill_active[15], c.water ? 2 : 1);
    EXPECT_EQ(u.sink_depth, c.water ? 15 : 0);
    ASSERT_EQ(sent_messages().size(), 1u);
    EXPECT_EQ(sent_messages()[0].type, 127u);
    EXPECT_EQ(sent_messages()[0].destination, 254);
    EXPECT_EQ(sent_messages()[0].words(), (std::vector<int>{0, 10, c.water ? 2 : 1, 77}));
    EXPECT_EQ(called("teach_skill_to_onlookers(0)"), c.water ? 1 : 0);
    EXPECT_EQ(called("play_unit_line(0,x)"), c.water ? 1 : 0);
    // Swimming on sends nothing more; staying on land sends state 1 again.
    steps(1);
    // The count runs over both steps because steps does not clear the messages, although it starts
    // the call list afresh.
    EXPECT_EQ(sent_messages().size(), c.water ? 1u : 2u);
  }
  underground = 0;
  network_mode = 0;
}

TEST_F(WorldMoves, SwimmersAndNonSwimmers) {
  // Both units stand in water, so the difference comes from the skill state: 1 turns to 2, while 0
  // (cannot swim) stays 0 and sink_depth stays 0 with it.
  gen::fill_tiles(5, 5, 6, 6, gen::water_tile);
  unit_record& enemy = gen::add_unit(60, 1, 5, 5);
  enemy.skill_active[10] = 1;
  unit_record& nonswimmer = gen::add_unit(1, 0, 6, 6);
  nonswimmer.skill_active[10] = 0;
  steps(1);
  EXPECT_EQ(enemy.skill_active[10], 2);
  EXPECT_EQ(called("play_unit_line(60,x)"), 0);  // an enemy says nothing
  EXPECT_EQ(nonswimmer.skill_active[10], 0);
  EXPECT_EQ(nonswimmer.sink_depth, 0);
  EXPECT_TRUE(sent_messages().empty());  // single play sends nothing
}

TEST_F(WorldMoves, ALeaderDragsItsLedUnitInANetworkGame) {
  network_mode = 2;
  unit_record& leader = gen::add_unit(0, 0, 5, 5);
  send_to(leader, 6, 5);
  leader.facing = 12;
  // Names the led unit by its slot; the leader then drags it along and walks 2 pixels a step
  // instead of 3.
  leader.speed_flag = 60;
  unit_record& led = gen::add_unit(60, 1, 5, 6);
  led.anim_counter = 2;
  led.action = 4;
  led.task = 4;  // led, it does not walk by itself
  steps(1);
  EXPECT_EQ(leader.x, 127);  // a leader walks 2 pixels a step
  EXPECT_EQ(led.x, 127);     // and the led unit with it
  EXPECT_EQ(led.y, 150);
  EXPECT_EQ(led.drawn_x, 125);
  EXPECT_EQ(led.facing, 6);  // facing 12 in eight directions
  EXPECT_EQ(led.anim_counter, 0);
  EXPECT_EQ(led.action, 0);
  network_mode = 0;
}

TEST_F(WorldMoves, SettlingInACaveSwitchFiresNoTriggerAndCavesHurt) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  // At 2 neither the cell trigger nor the look-out runs; at 1, tested next, both do.
  silent_world_update = 2;
  steps(1);
  EXPECT_EQ(called("run_cell_trigger(0)"), 0);
  EXPECT_EQ(called("scan_for_enemies(0)"), 0);
  silent_world_update = 1;
  steps(1);
  EXPECT_EQ(called("run_cell_trigger(0)"), 1);
  EXPECT_EQ(called("scan_for_enemies(0)"), 1);
  // A hazard of the caves hurts and ends the unit's turn.
  underground = 1;
  gen::set_tile(5, 5, 1060);
  // The unit gets somewhere to go and already faces it, so an x still at 125 shows that the hazard
  // ended its turn.
  send_to(u, 6, 5);
  u.facing = 12;
  steps(1);
  EXPECT_EQ(u.health, 95);
  EXPECT_EQ(u.x, 125);
  underground = 0;
  silent_world_update = 0;
}

}  // namespace
