// What a step into another unit leads to: fights, waits, walking through,
// messengers, busy friends, goals held by friends, and the network's
// pushed and robbed objects.
#include "movement_fixture.h"

namespace {

class Meeting : public Movement {
 protected:
  // w an ally who goes with unit 0 wherever it walks.
  static void follow_slot_0(unit_record& w) {
    w.side = 3;
    w.ai_mode = 1;
    w.leader_slot = 0;
  }
  // u (slot 0, own) at (300, 300) walking east toward (600, 300); the step
  // takes it to x = 303.
  static unit_record& walker(int slot = 0, int side = 0) {
    unit_record& u = unit_at_pixel(slot, side, 300, 300);
    walk_to(u, 600, 300, 12);
    return u;
  }
};

TEST_F(Meeting, HostileUnitsTurnOnEachOther) {
  struct {
    const char* name;
    int u_side, w_side;
    bool w_walks;
  } cases[] = {
      {"own unit into a standing enemy", 0, 1, false},
      {"enemy into a walking own unit", 1, 0, true},
      {"enemy into an animal that walks", 1, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    const int us = c.u_side == 1 ? 60 : 0, ws = c.w_side == 1 ? 61 : c.w_side == 2 ? 100 : 1;
    unit_record& u = walker(us, c.u_side);
    unit_record& w = unit_at_pixel(ws, c.w_side, 326, 300);
    if (c.w_walks) walk_to(w, 700, 500, 14);
    move_unit_step(us);
    EXPECT_EQ(u.x, 300);  // back where it stood
    EXPECT_EQ(u.action, 4);
    EXPECT_EQ(u.target_unit, ws);
    EXPECT_EQ(w.action, 4);
    EXPECT_EQ(w.target_unit, us);
    EXPECT_EQ(u.needs_update, c.u_side == 1 ? 2 : 1);  // enemies engage; others keep theirs
    EXPECT_EQ(w.needs_update, c.w_side == 1 ? 2 : 1);
    // Each stops on its own cell.
    EXPECT_EQ(u.dest_x, 300);
    EXPECT_EQ(u.step_x, 300);
    EXPECT_EQ(w.dest_x, c.w_walks ? 325 : 326);
    EXPECT_EQ(w.dest_y, 300);
    EXPECT_EQ(u.formation_state, 0);
  }
}

TEST_F(Meeting, HostileUnitsOnOneCentreCellPartCorners) {
  unit_record& u = unit_at_pixel(0, 0, 310, 310);  // centre (322, 322): cell (12, 12)
  walk_to(u, 600, 310, 12);
  unit_record& w = unit_at_pixel(60, 1, 305, 305);  // centre (317, 317): cell (12, 12)
  move_unit_step(0);
  // u's corner cells: (12, 12), (13, 12), (12, 13), (13, 13); the first off
  // w's centre is the top-right one.
  EXPECT_EQ(u.dest_x, 325);
  EXPECT_EQ(u.dest_y, 300);
  EXPECT_EQ(u.formation_state, 1);
  EXPECT_EQ(w.formation_state, 1);
  EXPECT_EQ(u.action, 4);
}

TEST_F(Meeting, AUnitUnderTheAiHoldsBackInsteadOfFighting) {
  struct {
    const char* name;
    std::int8_t u_mode, w_mode;
    std::int16_t wait_before;
    std::int16_t u_wait, w_wait;
  } cases[] = {
      {"u led by the AI", 1, 0, 3, 10, 0},
      {"u already waiting longer", 1, 0, 15, 15, 0},
      {"w under the AI", 0, 3, 3, 3, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& u = walker();
    unit_record& w = unit_at_pixel(60, 1, 326, 300);
    u.ai_mode = c.u_mode;
    w.ai_mode = c.w_mode;
    u.wait_counter = c.wait_before;
    u.leader_slot = 60;  // whoever holds it is present
    move_unit_step(0);
    EXPECT_EQ(u.x, 300);
    EXPECT_EQ(u.wait_counter, c.u_wait);
    EXPECT_EQ(w.wait_counter, c.w_wait);
    EXPECT_EQ(u.action, 1);
    EXPECT_EQ(w.action, 0);
  }
}

TEST_F(Meeting, AFriendWalkingAcrossOnlyHoldsUp) {
  unit_record& u = unit_at_pixel(0, 0, 300, 300);
  walk_to(u, 300, 600, 0);  // south
  unit_record& w = unit_at_pixel(1, 0, 300, 326);
  walk_to(w, 800, 326, 12);  // east
  u.wait_counter = 4;
  move_unit_step(0);
  EXPECT_EQ(u.y, 300);
  EXPECT_EQ(u.wait_counter, 10);
  EXPECT_EQ(w.x, 300);  // not moved by u's step
  // Walking north into u it blocks head-on.
  w.facing = 8;
  u.wait_counter = 0;
  colliding_unit = 199;
  EXPECT_EQ(test_unit_collision(0), 0);  // u stands back where it was: no overlap now
  u.y = 303;
  EXPECT_EQ(test_unit_collision(0), 101);
}

TEST_F(Meeting, WalkingThroughFriends) {
  struct {
    const char* name;
    void (*set)(unit_record& u, unit_record& w);
    int want_x;  // 303 walked on; 302 the same at a captive's pace
  } cases[] = {
      {"placed in formation", [](unit_record& u, unit_record&) { u.formation_state = 5; }, 303},
      {"under order 17", [](unit_record& u, unit_record&) { u.order_code = 17; }, 303},
      {"following its target on another cell",
       [](unit_record& u, unit_record&) {
         u.action = 4;
         u.target_unit = 1;
       },
       303},
      {"a led captive meets its chaser",
       [](unit_record& u, unit_record& w) {
         u.ai_mode = 3;
         u.leader_slot = 1;
         w.ai_mode = 1;
       },
       302},
      {"in a network game", [](unit_record&, unit_record&) { network_mode = 2; }, 303},
      // An ally who goes with his leader is planned to him every step: beside
      // him he walks on the spot, his goal a cell by the leader, or stands.
      {"a leader meets the ally who follows him, walking on the spot",
       [](unit_record&, unit_record& w) {
         follow_slot_0(w);
         w.moving = 1;
         w.facing = 14;
       },
       303},
      {"a leader meets the ally who follows him, standing", [](unit_record&, unit_record& w) { follow_slot_0(w); },
       303},
      // Those that do not walk through: the chaser stays, the loner swaps.
      {"a chaser meets its led captive",
       [](unit_record& u, unit_record& w) {
         u.ai_mode = 1;
         u.leader_slot = 1;
         w.ai_mode = 3;
       },
       300},
      {"an ally who follows meets his leader",
       [](unit_record& u, unit_record&) {
         u.side = 3;
         u.ai_mode = 1;
         u.leader_slot = 1;
       },
       300},
      {"a loner (task 2) in formation forgets it",
       [](unit_record& u, unit_record&) {
         u.formation_state = 5;
         u.task = 2;
       },
       326},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    network_mode = 0;
    unit_record& u = walker();
    unit_record& w = unit_at_pixel(1, 0, 326, 300);
    w.action = 1;          // standing, not busy
    w.last_waypoint = 24;  // never asked to step aside here
    c.set(u, w);
    move_unit_step(0);
    EXPECT_EQ(u.x, c.want_x);
    EXPECT_EQ(w.x, c.want_x == 326 ? 300 : 326);
    if (c.want_x == 326) {
      EXPECT_EQ(u.formation_state, 0);
    }
  }
  network_mode = 0;
}

TEST_F(Meeting, AFollowerOnItsTargetsCellIsHandledAsAnyFriend) {
  unit_record& u = unit_at_pixel(0, 0, 300, 300);
  walk_to(u, 600, 300, 12);
  unit_record& w = unit_at_pixel(1, 0, 310, 300);  // centre cell (12, 12) like u's
  u.action = 4;
  u.target_unit = 1;
  w.last_waypoint = 24;
  move_unit_step(0);
  EXPECT_EQ(u.x, 310);  // not through it: the two swapped places
  EXPECT_EQ(w.x, 300);
}

TEST_F(Meeting, AMessengerMetStopsBoth) {
  struct {
    const char* name;
    std::uint8_t u_task, w_task;
    std::uint8_t base;
    bool meets;
  } cases[] = {
      {"walking into a messenger", 0, 56, 0, true},
      {"a messenger walking into a friend", 56, 0, 0, true},
      {"not on the fort map", 0, 56, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    calls.clear();
    base_mode = c.base;
    unit_record& u = walker();
    unit_record& w = unit_at_pixel(10, 3, 326, 300);
    u.task = c.u_task;
    w.task = c.w_task;
    w.last_waypoint = 24;
    move_unit_step(0);
    EXPECT_EQ(called("show_message_box(19)"), c.meets ? 1 : 0);
    if (!c.meets) continue;
    EXPECT_EQ(u.x, 300);
    EXPECT_EQ((c.u_task == 56 ? u : w).task, 55);
    EXPECT_EQ(called("plan_unit_path(0)"), 1);
    EXPECT_EQ(called("plan_unit_path(10)"), 1);
    EXPECT_EQ(u.target_cell, u.cell);
    EXPECT_EQ(w.target_cell, w.cell);
  }
  base_mode = 0;
}

// A walker on its own order plans again to its goal (its target unit is
// what a past fight left: a member sent in through a door walked back out
// to the leader's cell); one attacking plans to its target unit.
TEST_F(Meeting, ABusyFriendMakesTheWalkerPlanAgainAndHold) {
  struct {
    const char* name;
    std::uint8_t w_action, w_task, w_moving;
    std::uint8_t u_action;
    std::int16_t u_wait_before, u_wait;
  } cases[] = {
      {"a friend attacking", 3, 0, 0, 1, 0, 20},
      {"a joiner", 0, 53, 0, 1, 0, 20},
      // A new straight walk starts without a wait, so the hold is set afresh.
      {"the walker was already waiting", 3, 0, 0, 1, 4, 20},
      {"the walker attacking does not wait", 3, 0, 0, 3, 0, 0},
      {"the walker going to pick up", 3, 0, 0, 2, 0, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    calls.clear();
    unit_record& u = walker();
    unit_record& w = unit_at_pixel(1, 0, 326, 300);
    gen::add_unit(5, 1, 30, 20);
    w.action = c.w_action;
    w.task = c.w_task;
    w.moving = c.w_moving;
    u.action = c.u_action;
    u.target_unit = 5;
    u.wait_counter = c.u_wait_before;
    ring_slot_taken.fill(1);
    move_unit_step(0);
    EXPECT_EQ(u.x, 300);
    EXPECT_EQ(u.companion_state, 10);
    EXPECT_EQ(u.wait_counter, c.u_wait);
    EXPECT_EQ(called("plan_unit_path(0)"), 1);
    // The target unit's cell when attacking, else its own goal (24, 12).
    EXPECT_EQ(path_target_cell, c.u_action == 3 ? gen::cell_of(30, 20) : gen::cell_of(24, 12));
    EXPECT_EQ(ring_slot_taken[3], 0);
  }
}

TEST_F(Meeting, ReplanAndHoldByMode) {
  struct {
    const char* name;
    int mode;
    std::uint8_t target;
    std::int32_t want;
    std::uint8_t action = 3;  // attacking
  } cases[] = {
      {"mode 1: the goal", 1, 5, gen::cell_of(12, 3)},
      {"mode 3: the target unit", 3, 5, gen::cell_of(30, 20)},
      {"mode 4 without a target unit: its target cell", 4, 199, gen::cell_of(7, 7)},
      {"mode 4, a target gone", 4, 6, gen::cell_of(7, 7)},
      {"mode 2: as it stands", 2, 5, 1234},
      {"mode 4, walking on its own order: its target cell", 4, 5, gen::cell_of(7, 7), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    gen::add_unit(5, 1, 30, 20);
    gen::add_unit(6, 1, 31, 20).status = 1;
    unit_record& u = walker();
    u.step_x = 300;
    u.step_y = 75;
    u.target_cell = gen::cell_of(7, 7);
    u.target_unit = c.target;
    u.action = c.action;
    path_target_cell = 1234;
    EXPECT_TRUE(replan_and_hold(0, c.mode));
    EXPECT_EQ(path_target_cell, c.want);
    EXPECT_EQ(u.companion_state, 10);
  }
}

TEST_F(Meeting, TheGoalHeldByAStandingFriendMovesBesideIt) {
  struct {
    const char* name;
    void (*set)(unit_record& u, unit_record& w);
    bool moved;
  } cases[] = {
      {"a standing friend on the goal", [](unit_record&, unit_record&) {}, true},
      {"a walking friend", [](unit_record&, unit_record& w) { w.moving = 1; }, false},
      {"a loner (task 2)", [](unit_record&, unit_record& w) { w.task = 2; }, false},
      {"a hidden friend", [](unit_record&, unit_record& w) { w.hidden = 1; }, false},
      {"an enemy", [](unit_record&, unit_record& w) { w.side = 1; }, false},
      {"the goal still far", [](unit_record& u, unit_record&) { u.x = 449; }, false},
      // A rower sits in his boat, over a shore cell when it lies aground.
      {"a rower, the walker not bound for a boat",
       [](unit_record& u, unit_record& w) {
         w.boat_plus_one = 1;
         u.boat = 255;
       },
       true},
      {"a rower, the walker bound for his boat",
       [](unit_record& u, unit_record& w) {
         w.boat_plus_one = 1;
         u.boat = 0;
         u.boat_passenger = 1;
       },
       false},
      {"a rower, the walker bound for another boat",
       [](unit_record& u, unit_record& w) {
         w.boat_plus_one = 2;
         u.boat = 0;
         u.boat_passenger = 1;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    // u on (19, 10) heading for the goal (20, 10), where w stands.
    unit_record& u = unit_at_pixel(0, 0, 475, 250);
    walk_to(u, 500, 250, 12);
    unit_record& w = unit_at_pixel(1, 0, 500, 250);
    c.set(u, w);
    const bool sent = stop_short_of_occupied_goal(0);
    EXPECT_EQ(sent, c.moved);
    if (!c.moved) {
      EXPECT_EQ(u.step_x, 500);
      continue;
    }
    // The nearest usable ring cell to u: (19, 10), west of the goal, where
    // it stands.
    EXPECT_EQ(u.dest_x, 475);
    EXPECT_EQ(u.dest_y, 250);
    EXPECT_EQ(u.step_x, 475);
    EXPECT_EQ(u.step_y, 250);
    EXPECT_EQ(ring_slot_taken[7], 1);
  }
}

TEST_F(Meeting, TheRingAroundAHeldGoal) {
  struct {
    const char* name;
    std::uint8_t action, task;
    int walls;  // the 8 cells round the goal walled
    bool found;
    int col, row;
  } cases[] = {
      {"the 24 cells", 1, 0, 1, true, 18, 10},
      {"following: the 8 only", 4, 0, 1, false, 0, 0},
      {"a messenger: the 8 only", 1, 56, 1, false, 0, 0},
      {"following, the 8 open", 4, 0, 0, true, 19, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    if (c.walls) {
      gen::fill_tiles(19, 9, 21, 11, gen::wall_tile);
      gen::set_tile(20, 10, gen::grass_tile);
    }
    unit_record& u = unit_at_pixel(0, 0, 400, 250);
    walk_to(u, 500, 250, 12);
    u.x = 460;  // within 50 pixels of the goal
    u.action = c.action;
    u.task = c.task;
    unit_at_pixel(1, 0, 500, 250);
    EXPECT_EQ(stop_short_of_occupied_goal(0), c.found);
    if (c.found) {
      EXPECT_EQ(u.dest_x, c.col * 25);
      EXPECT_EQ(u.dest_y, c.row * 25);
    }
  }
}

TEST_F(Meeting, NotAskedAfterAWalkThrough) {
  unit_record& u = unit_at_pixel(0, 0, 480, 250);
  walk_to(u, 500, 250, 12);
  u.formation_state = 3;
  unit_record& w = unit_at_pixel(1, 0, 500, 250);
  move_unit_step(0);
  EXPECT_EQ(u.x, 483);  // walked on through
  EXPECT_EQ(u.dest_x, 500);
  // Without a collision the goal test comes: the goal moves beside the
  // friend, onto the ring cell nearest u (its own, (18, 10)), and the step
  // is not completed.
  u.formation_state = 0;
  w.last_waypoint = 24;
  u.x = u.drawn_x = 455;
  set_unit_cells(u);
  move_unit_step(0);
  EXPECT_EQ(u.dest_x, 450);
  EXPECT_EQ(u.step_x, 450);
  EXPECT_EQ(u.x, 458);
  EXPECT_EQ(u.drawn_x, 455);
}

TEST_F(Meeting, NetworkObjectsArePushedOrRobbed) {
  network_mode = 2;
  gen::add_unit(25, 0, 2, 2).gold = 150;  // team 1's purse
  gen::add_unit(50, 0, 3, 2).gold = 90;   // team 2's purse
  struct {
    const char* name;
    int w_side;
    std::int32_t w_owner;
    bool pushed;
    std::uint8_t facing_after;
    std::uint8_t gold_1, gold_2;
  } cases[] = {
      {"a cannon is pushed", 53, 2, true, 6, 150, 90},
      {"an own chest is pushed", 54, 1, true, 12, 150, 90},
      {"another team's chest is robbed", 54, 2, false, 0, 200, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unit_table[25].gold = 150;
    unit_table[50].gold = 90;
    unit_record& u = walker(26, 0);
    u.owner = 1;
    unit_record& w = unit_at_pixel(120, c.w_side, 326, 300);
    w.owner = c.w_owner;
    w.anim_counter = 2;
    w.action = 3;
    move_unit_step(26);
    EXPECT_EQ(u.x, c.pushed ? 303 : 300);
    EXPECT_EQ(w.x, c.pushed ? 329 : 326);
    EXPECT_EQ(unit_table[25].gold, c.gold_1);
    EXPECT_EQ(unit_table[50].gold, c.gold_2);
    if (c.pushed) {
      EXPECT_EQ(w.drawn_x, 326);
      EXPECT_EQ(w.facing, c.facing_after);
      EXPECT_EQ(w.anim_counter, 0);
      EXPECT_EQ(w.action, 0);
    } else {
      EXPECT_EQ(u.action, 0);
    }
  }
  // The robber's purse holds the sum when it fits.
  unit_table[25].gold = 20;
  unit_table[50].gold = 30;
  unit_record& u = walker(26, 0);
  u.owner = 1;
  unit_at_pixel(120, 54, 326, 300).owner = 2;
  move_unit_step(26);
  EXPECT_EQ(unit_table[25].gold, 50);
  EXPECT_EQ(unit_table[50].gold, 0);
  // A chest of an owner that is no team gives and takes nothing.
  unit_table[25].gold = 20;
  unit_at_pixel(120, 54, 326, 300).owner = 9;
  move_unit_step(26);
  EXPECT_EQ(unit_table[25].gold, 20);
  network_mode = 0;
}

}  // namespace
