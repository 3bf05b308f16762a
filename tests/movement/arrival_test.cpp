// Arriving on a destination point: the route's next waypoint, loops, the
// end of a route, traps laid or refused, and the end-of-walk actions.
#include "movement_fixture.h"

#include "combat/creature_update.h"
#include "combat/damage.h"
#include "combat/unit_update.h"
#include "movement/group_move.h"
#include "movement/group_orders.h"
#include "movement/player_orders.h"
#include "ui/game_input.h"
#include "ui/selection.h"

namespace {

void set_waypoint(unit_record& u, int i, int cx, int cy, std::int16_t wait) {
  u.waypoints[i] = waypoint{gen::cell_of(cx, cy), cx * 25, cy * 25, wait, {0, 0}};
}

// A loop of four points drawn by the player, walked from point `next` on.
void draw_loop(unit_record& u, const int (&points)[4][2], std::uint8_t next) {
  for (int i = 0; i < 4; ++i) set_waypoint(u, i, points[i][0], points[i][1], 0);
  u.last_waypoint = 3;
  u.waypoint_index = next;
  u.patrol_index = 1;
  note_drawn_route(int(&u - unit_table.data()));  // as the route drawing starts it
}

// The world steps as the game's tick runs them: the fights, one parked
// path, then the movement.
void ticks(int n) {
  for (int i = 0; i < n; ++i) {
    update_units();
    run_deferred_path();
    update_world();
  }
}

// The player sends the unit alone to the cell, as a click on the map does.
void order_alone(int slot, std::int32_t goal) {
  for (unit_record& o : unit_table) o.selected = 0;
  unit_table[std::size_t(slot)].selected = 1;
  pointer_cell = goal;
  order_group_move();
}

class Arrival : public Movement {
 protected:
  // The foe in slot 60 falls to the hand of `by`, or to another's; the next
  // unit update sees it.
  static void foe_falls(int by, bool by_him) {
    unit_record& foe = unit_table[60];
    if (by_him) {
      foe.health = 0;
      damage_unit(60, by);
    } else {
      foe.status = 2;
    }
    update_units();
  }
  // An empty map, the party's slots below 8, room for a foe in slot 60.
  static void fight_ground() {
    gen::build_map(W, H);
    reset_movement_state();
    first_npc_slot = 8;
    people_count = unit_count = 61;
  }
  // The party's leader at (4, 12), west of a wall down column 14, sent
  // round it to (20, 12): by the player's order, or by the planner alone
  // (a walk of his own, as an approach gives him).
  static unit_record& leader_round_the_wall(bool ordered) {
    fight_ground();
    gen::fill_tiles(14, 3, 14, 26, gen::wall_tile);
    unit_record& leader = unit_at_pixel(0, 0, 4 * 25, 12 * 25);
    leader.task = 99;
    if (ordered) {
      order_alone(0, cell(20, 12));
    } else {
      path_target_cell = cell(20, 12);
      plan_unit_path(0);
    }
    return leader;
  }
};

// A unit standing on its destination (10, 10) with a route of 4 waypoints.
unit_record& on_route(int slot, int side) {
  unit_record& u = gen::add_unit(slot, side, 10, 10);
  u.moving = 1;
  u.action = 1;
  for (int i = 0; i < 4; ++i) set_waypoint(u, i, 10 + i, 10, std::int16_t(5 * i));
  u.last_waypoint = 3;
  return u;
}

TEST_F(Arrival, TheNextWaypointWithItsWait) {
  for (int network : {0, 1}) {
    SCOPED_TRACE(network ? "network master" : "single play");
    gen::build_map(W, H);
    network_mode = network ? 2 : 0;
    unit_record& u = on_route(0, 0);
    u.waypoint_index = 1;
    u.moving = 0;
    EXPECT_TRUE(arrive_at_waypoint(0));
    EXPECT_EQ(u.waypoint_index, 2);
    EXPECT_EQ(u.dest_x, 300);
    EXPECT_EQ(u.dest_y, 250);
    EXPECT_EQ(u.wait_counter, 10);
    EXPECT_EQ(u.moving, 1);
    EXPECT_EQ((u.change_bits & 0x1000) != 0, network == 1);
  }
  network_mode = 0;
}

TEST_F(Arrival, AHelperStopsWhileTheSelectedUnitBuildsABarricade) {
  gen::add_unit(1, 0, 3, 3).skill_active[8] = 1;
  unit_record& u = on_route(0, 0);
  struct {
    std::int32_t selected;
    bool stops;
  } cases[] = {{1, true}, {no_unit, false}, {201, false}, {170, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    selected_unit = c.selected;
    u.waypoint_index = 0;
    u.skill_active[8] = 0;
    u.ambush_wait = 0;
    EXPECT_TRUE(arrive_at_waypoint(0));
    EXPECT_EQ(u.skill_active[8], c.stops ? 2 : 0);
    EXPECT_EQ(u.ambush_wait, c.stops ? 8 : 0);
    EXPECT_EQ(u.waypoint_index, c.stops ? 0 : 1);
  }
}

// The route's flag (byte +641) loops a person's route; an object's route
// ends, and so does a guard's on his rounds (task 2), whose byte holds the
// patrol point he makes for.
TEST_F(Arrival, ALoopStartsAgainForAPersonOnly) {
  struct {
    const char* name;
    std::uint8_t object, task;
    bool loops;
  } cases[] = {{"a person loops", 0, 0, true},
               {"an object ends its route", 1, 0, false},
               {"a guard on his rounds ends its route", 0, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& u = on_route(60, 1);
    u.waypoint_index = 3;
    u.patrol_index = 1;
    u.is_object = c.object;
    u.task = c.task;
    u.action = 0;
    u.step_x = 13 * 25;  // on its goal, the last waypoint
    u.x = u.dest_x = 13 * 25;
    EXPECT_TRUE(arrive_at_waypoint(60));
    EXPECT_EQ(u.waypoint_index, 0);
    if (c.loops) {
      EXPECT_EQ(u.last_waypoint, 3);
      EXPECT_EQ(u.dest_x, 250);
      EXPECT_EQ(u.action, 1);
    } else {
      EXPECT_EQ(u.last_waypoint, 0);
      EXPECT_EQ(u.moving, 0);  // the walk ended on the goal
    }
  }
}

// The route ends short of the goal it was planned to (its target cell, or
// the goal beside it).
TEST_F(Arrival, ARouteThatEndsAwayFromTheGoalPlansAgain) {
  struct {
    const char* name;
    int slot;
    std::uint8_t task;
    std::int32_t target, want;
  } cases[] = {
      {"no task: its target cell", 0, 0, gen::cell_of(20, 20), gen::cell_of(20, 20)},
      {"a party member with a task: its goal", 0, 9, gen::cell_of(14, 12), gen::cell_of(14, 12)},
      // The goal moved off a blocked target cell to a free one beside it,
      // off the route: still walked to.
      {"a party member with a task: its goal beside its target", 0, 9, gen::cell_of(14, 13), gen::cell_of(14, 12)},
      {"another unit with a task: its own cell", 60, 9, gen::cell_of(20, 20), gen::cell_of(10, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    calls.clear();
    first_npc_slot = 8;
    unit_record& u = on_route(c.slot, c.slot == 0 ? 0 : 1);
    u.waypoint_index = 3;
    u.task = c.task;
    u.target_cell = c.target;
    u.step_x = 14 * 25;
    u.step_y = 12 * 25;
    EXPECT_TRUE(arrive_at_waypoint(c.slot));
    EXPECT_EQ(u.last_waypoint, 0);
    EXPECT_EQ(called("plan_unit_path(" + std::to_string(c.slot) + ")"), 1);
    EXPECT_EQ(path_target_cell, c.want);
  }
}

// Where a fight catches a member of the party walking round a wall to
// (20, 12): on a point of his route, between two points, or before the
// first; how it ends: its target falls to another hand (he is sent walking
// again) or to his own (he stops); and what he walked: the player's order,
// or a walk of his own (the planner's alone, as an approach gives him).
// Nothing of that route takes him back to where the fight caught him. The
// player's order goes on to its goal once the fight is over; a walk of his
// own ends where the fight left him.
TEST_F(Arrival, AFightHaltsAWalkWhereverItCaughtHimAndOnlyThePlayersOrderGoesOn) {
  enum class where { on_a_point, between_points, before_the_first };
  const std::pair<where, const char*> places[] = {{where::on_a_point, "on a point"},
                                                  {where::between_points, "between two points"},
                                                  {where::before_the_first, "before the first point"}};
  for (const bool ordered : {true, false})
    for (const auto& [where_caught, place] : places)
      for (const bool killer : {false, true}) {
        const where at = where_caught;
        SCOPED_TRACE(std::string(ordered ? "the player's order, " : "a walk of his own, ") + place +
                     (killer ? ", he kills it" : ", the target falls to another"));
        unit_record& leader = leader_round_the_wall(ordered);
        ASSERT_GE(leader.last_waypoint, 1);
        const auto cells_from = [&](const waypoint& w) {
          return std::max(std::abs(leader.x - w.x), std::abs(leader.y - w.y)) / 25;
        };
        const waypoint start{cell(4, 12), 4 * 25, 12 * 25, 0, {0, 0}};
        const auto caught = [&] {
          const int i = leader.waypoint_index;
          switch (at) {
            case where::on_a_point:
              return i == 0 && leader.x == leader.waypoints[0].x && leader.y == leader.waypoints[0].y;
            case where::between_points:
              return i >= 1 && cells_from(leader.waypoints[i - 1]) >= 2 && cells_from(leader.waypoints[i]) >= 2;
            case where::before_the_first:
              return i == 0 && cells_from(start) >= 2 && cells_from(leader.waypoints[0]) >= 2;
          }
          return false;
        };
        for (int i = 0; i < 400 && !caught(); ++i) steps(1);
        ASSERT_TRUE(caught());
        ASSERT_EQ(leader.moving, 1);
        // A soldier bumps into him: the fight halts him where he stands.
        unit_record& soldier = gen::add_unit(60, 1, leader.x / 25, leader.y / 25 + 1);
        leader.action = 4;
        leader.target_unit = 60;
        turn_and_halt(0, soldier, true);
        const std::int32_t halted = leader.cell;
        steps(5);
        EXPECT_EQ(leader.cell, halted);
        foe_falls(0, killer);
        EXPECT_NE(soldier.status, 0);
        if (ordered) {
          // On to his goal, and there he stays.
          int walked = 0;
          while (walked < 600 && !(leader.cell == cell(20, 12) && leader.moving == 0)) ticks(1), ++walked;
          EXPECT_LT(walked, 600) << "not on to his goal";
          ticks(100);
          EXPECT_EQ(leader.cell, cell(20, 12));
          EXPECT_EQ(player_order_of(0), no_player_order);  // carried out
          continue;
        }
        // At most the step onto his own cell's corner, then nothing.
        std::int32_t settled = -1;
        for (int i = 0; i < 400; ++i) {
          ticks(1);
          ASSERT_LE(std::abs(leader.cell % W - halted % W), 1) << "step " << i;
          ASSERT_LE(std::abs(leader.cell / W - halted / W), 1) << "step " << i;
          if (i == 20) settled = leader.cell;
          if (i > 20) ASSERT_EQ(leader.cell, settled) << "step " << i;
        }
        EXPECT_EQ(leader.moving, 0);
        EXPECT_EQ(leader.last_waypoint, 0);
      }
}

// The same walk round the wall, and a soldier standing in its way between
// two of its points: the leader bumps into him and the two turn on each
// other, the leader aimed at his own cell. A friend's shot ends the fight.
// Walking the player's order, the leader goes on to its goal; on a walk of
// his own he stays there, not walking on along his route nor coming back
// to it.
TEST_F(Arrival, BumpingIntoAnEnemyOnTheWayHaltsAWalkAndOnlyThePlayersOrderGoesOn) {
  for (const bool ordered : {true, false}) {
    SCOPED_TRACE(ordered ? "the player's order" : "a walk of his own");
    unit_record& leader = leader_round_the_wall(ordered);
    ASSERT_GE(leader.last_waypoint, 3);
    unit_record& soldier = gen::add_unit(60, 1, 17, 6);  // between (15, 4) and (20, 9)
    int i = 0, index = 0, last = 0;
    for (; i < 600 && leader.action != 4; ++i) {
      index = leader.waypoint_index;
      last = leader.last_waypoint;
      steps(1);
    }
    ASSERT_EQ(leader.action, 4);
    ASSERT_LT(index, last);  // points of the route still ahead
    // A friend's shot fells the soldier there and then.
    soldier.status = 2;
    const std::int32_t fought = leader.cell;
    bool reached = false;
    for (int k = 0; k < 400; ++k) {
      ticks(1);
      reached = reached || leader.cell == cell(20, 12);
      if (ordered) continue;
      ASSERT_LE(std::abs(leader.cell % W - fought % W), 1) << "step " << k;
      ASSERT_LE(std::abs(leader.cell / W - fought / W), 1) << "step " << k;
    }
    EXPECT_EQ(leader.moving, 0);
    EXPECT_EQ(reached, ordered);
    if (ordered) EXPECT_EQ(leader.cell, cell(20, 12));
  }
}

// A member fighting a raider hand to hand (level 8) is sent off by the
// player: he sets off walking at once. A blow on the way halts him again
// by the raider, but the order stays his: once the raider falls, to his
// own hand or another's, he walks on to where he was sent.
TEST_F(Arrival, AnOrderGivenInAMeleeIsCarriedOutOnceTheFoeFalls) {
  for (const bool killer : {false, true}) {
    SCOPED_TRACE(killer ? "he kills the raider" : "the raider falls to another");
    fight_ground();
    unit_record& member = unit_at_pixel(4, 0, 10 * 25, 10 * 25);
    unit_record& raider = unit_at_pixel(60, 1, 11 * 25, 10 * 25);
    member.health = member.max_health = raider.health = raider.max_health = 30000;
    member.action = raider.action = 4;
    member.target_unit = 60;
    raider.target_unit = 4;
    ticks(10);
    ASSERT_EQ(member.task_flag, 1);  // in contact, fighting
    order_alone(4, cell(10, 22));
    EXPECT_EQ(member.action, 1);
    ticks(6);
    EXPECT_GT(member.y, 10 * 25);  // on his way
    // The raider's blow turns him back to the fight, and it halts him.
    member.action = 4;
    member.target_unit = 60;
    turn_and_halt(4, raider, true);
    ticks(20);
    EXPECT_EQ(member.moving, 0);
    EXPECT_LE(member.y / 25, 11);
    EXPECT_EQ(player_order_of(4), move_order);
    foe_falls(4, killer);
    int walked = 0;
    while (walked < 400 && member.cell != cell(10, 22)) ticks(1), ++walked;
    EXPECT_LT(walked, 400) << "the order was thrown away";
  }
}

// Member 1 sent by the player round the wall to (20, 12), the leader left
// at (4, 22): a standing order of the orders menu reaches him on his way
// (then a fight halts him, or none), or while a fight holds him; or he
// walks no order at all (a walk of his own) when the fight halts him. The
// fight ends (its foe falls to another hand, or to his), and then what
// takes a walk's goal up again comes: a friend in a fight he walks into (a
// side-step's re-plan), a plan parked for the old goal before the order,
// a destination lost. Nothing sends him on to (20, 12): he stays by the
// cell where the order, or the fight, left him, west of the wall.
TEST_F(Arrival, AStandingOrderOrAFightsHaltEndsTheWalkUnderWayForGood) {
  enum class when { on_the_way, on_the_way_then_a_fight, in_a_fight, no_order_then_a_fight };
  const std::pair<when, const char*> timings[] = {{when::on_the_way, "given on the way"},
                                                  {when::on_the_way_then_a_fight,
                                                   "given on the way, then a fight halts him"},
                                                  {when::in_a_fight, "given while a fight holds him"},
                                                  {when::no_order_then_a_fight,
                                                   "no order, a fight halts a walk of his own"}};
  enum class then { nothing, side_step, parked_plan, lost_destination };
  const std::pair<then, const char*> afterwards[] = {{then::nothing, "nothing"},
                                                     {then::side_step, "a side-step's re-plan"},
                                                     {then::parked_plan, "a plan parked for the old goal"},
                                                     {then::lost_destination, "a destination lost"}};
  // "Pas d'Ordres", "Sur Place", "Charger", "Prendre", "Chasser", "Avec
  // Moi", "A Revers".
  const int rows[] = {0, 3, 4, 6, 9, 10, 11};
  for (const auto& t : timings)
    for (const int row : rows)
      for (const auto& a : afterwards) {
        const when timing = t.first;
        const then after = a.first;
        if (timing == when::no_order_then_a_fight && row != 0) continue;  // no order to vary
        const bool killer = after == then::side_step || after == then::lost_destination;
        SCOPED_TRACE(std::string(t.second) + ", row " + std::to_string(row) + ", then " + a.second);
        fight_ground();
        gen::fill_tiles(14, 3, 14, 26, gen::wall_tile);
        unit_at_pixel(0, 0, 4 * 25, 22 * 25);
        unit_record& u = unit_at_pixel(1, 0, 4 * 25, 12 * 25);
        const std::int32_t old_goal = cell(20, 12);
        if (timing == when::no_order_then_a_fight) {
          path_target_cell = old_goal;
          plan_unit_path(1);
        } else {
          order_alone(1, old_goal);
        }
        steps(30);
        ASSERT_EQ(u.moving, 1);
        const auto park = [&] {
          if (after != then::parked_plan) return;
          unit_side_records[1].pending_path = 1;
          unit_side_records[1].pending_goal = old_goal;
        };
        const auto order = [&] {
          park();
          order_group_row(row);
        };
        unit_record* soldier = nullptr;
        const auto fight = [&] {
          if (timing == when::no_order_then_a_fight) park();
          soldier = &gen::add_unit(60, 1, u.x / 25, u.y / 25 + 1);
          u.action = 4;
          u.target_unit = 60;
          turn_and_halt(1, *soldier, true);
          steps(5);
        };
        if (timing == when::on_the_way || timing == when::on_the_way_then_a_fight) order();
        if (timing != when::on_the_way) fight();
        if (timing == when::in_a_fight) order();
        const std::int32_t left = u.cell;
        if (soldier != nullptr) foe_falls(1, killer);
        if (after == then::side_step) {
          // A friend fighting where he stands: walking, he is planned again.
          u.action = 1;
          replan_and_hold(1, 4);
        }
        if (after == then::lost_destination) u.dest_x = u.dest_y = 0;
        for (int i = 0; i < 300; ++i) {
          ticks(1);
          ASSERT_LE(std::abs(u.cell % W - left % W), 2) << "step " << i << " at " << u.cell % W << "," << u.cell / W;
          ASSERT_LE(std::abs(u.cell / W - left / W), 2) << "step " << i << " at " << u.cell % W << "," << u.cell / W;
        }
        EXPECT_NE(u.target_cell, old_goal);
        EXPECT_EQ(player_order_of(1), no_player_order);
      }
}

// A guard roused from his rounds (his task made 1, the index of his patrol
// point kept in the byte that marks a drawn loop) fights a member, who
// falls to him or to another. Nobody gave him an order: he stands where the
// fight left him, and does not walk off to the end of his last route.
TEST_F(Arrival, AGuardRousedFromHisRoundsStandsOnceHisFightIsOver) {
  for (const bool killer : {false, true}) {
    SCOPED_TRACE(killer ? "he kills the member" : "the member falls to another");
    fight_ground();
    unit_record& guard = unit_at_pixel(50, 1, 10 * 25, 10 * 25);
    static constexpr int rounds[3][2] = {{30, 10}, {30, 20}, {10, 20}};
    for (int i = 0; i < 3; ++i) set_waypoint(guard, i, rounds[i][0], rounds[i][1], 0);
    guard.last_waypoint = 2;
    guard.waypoint_index = 1;
    guard.patrol_index = 2;
    guard.task = 1;
    unit_record& member = unit_at_pixel(0, 0, 11 * 25, 10 * 25);
    guard.action = member.action = 4;
    guard.target_unit = 0;
    member.target_unit = 50;
    ticks(5);
    if (killer) {
      member.health = 0;
      damage_unit(0, 50);
    } else {
      member.status = 2;
    }
    for (int i = 0; i < 300; ++i) {
      ticks(1);
      ASSERT_LE(std::abs(guard.x / 25 - 10), 1) << "step " << i << " at " << guard.x / 25 << "," << guard.y / 25;
      ASSERT_LE(std::abs(guard.y / 25 - 10), 1) << "step " << i << " at " << guard.x / 25 << "," << guard.y / 25;
    }
    // Standing, bound for nowhere but his own cell.
    EXPECT_EQ(guard.moving, 0);
    EXPECT_EQ(guard.step_x / 25, guard.x / 25);
    EXPECT_EQ(guard.step_y / 25, guard.y / 25);
  }
}

// A loop the player drew runs on once the fight that halted it is over,
// whoever felled the target: another hand, or his own.
TEST_F(Arrival, ALoopRunsOnAfterAFight) {
  for (const bool killer : {false, true}) {
    SCOPED_TRACE(killer ? "he kills the target" : "the target falls to another");
    fight_ground();
    unit_record& u = unit_at_pixel(1, 0, 10 * 25, 10 * 25);
    static constexpr int corners[4][2] = {{10, 10}, {16, 10}, {16, 15}, {10, 15}};
    draw_loop(u, corners, 1);
    walk_to(u, 16 * 25, 10 * 25, 12);
    steps(20);
    unit_record& soldier = gen::add_unit(60, 1, u.x / 25, u.y / 25 + 1);
    u.action = 4;
    u.target_unit = 60;
    turn_and_halt(1, soldier, true);
    foe_falls(1, killer);
    int laps = 0;
    for (int i = 0; i < 1500; ++i) {
      steps(1);
      if (u.cell == cell(10, 10) && u.x % 25 == 0 && u.y % 25 == 0) ++laps, steps(30);
    }
    EXPECT_GE(laps, 2);
    EXPECT_EQ(u.last_waypoint, 3);
  }
}

// The loop a member drew from his cell (9, 21) east, south and west to
// (9, 24), where a friend stands: its last point and the walk's goal. He
// steps beside the friend and goes on round the loop from its first point,
// lap after lap, each time stopping short of the friend: never walking
// into him, so that he never has to step aside.
TEST_F(Arrival, ALoopRunsOnBesideAFriendOnItsLastPoint) {
  unit_record& u = unit_at_pixel(1, 0, 9 * 25, 21 * 25);
  static constexpr int points[4][2] = {{9, 21}, {13, 21}, {13, 24}, {9, 24}};
  draw_loop(u, points, 0);
  walk_to(u, 13 * 25, 21 * 25, 12);
  u.step_x = 9 * 25;
  u.step_y = 24 * 25;
  const unit_record& friend_ = unit_at_pixel(2, 0, 9 * 25, 24 * 25);
  int laps = 0, stepped_aside = 0;
  bool away = true;
  for (int i = 0; i < 3000; ++i) {
    steps(1);
    const bool east = u.cell == cell(13, 21);
    if (east && away) ++laps;
    away = !east;
    stepped_aside += friend_.x != 9 * 25 || friend_.y != 24 * 25 ? 1 : 0;
  }
  EXPECT_EQ(stepped_aside, 0) << "steps the friend stood aside";
  EXPECT_GE(laps, 3);
  EXPECT_EQ(u.last_waypoint, 3);
  EXPECT_EQ(u.patrol_index, 1);
}

// A fighter halted on his route (his goal his own cell, the rest of the
// route still in his list) finds a friend standing on his cell: he steps
// beside it, and that is the end of his walk, not a way back onto the
// route.
TEST_F(Arrival, SteppingBesideAHeldGoalEndsTheRoute) {
  unit_record& u = unit_at_pixel(0, 0, 10 * 25, 10 * 25);
  for (int i = 0; i < 3; ++i) set_waypoint(u, i, 20 + 5 * i, 10, 0);
  u.last_waypoint = 2;
  u.waypoint_index = 0;
  u.target_cell = cell(30, 10);
  // The friend is done with a walk of his own (his goal far off).
  unit_at_pixel(1, 0, 10 * 25, 10 * 25).step_x = 2 * 25;
  steps(1);
  EXPECT_EQ(u.last_waypoint, 0);
  EXPECT_EQ(u.waypoint_index, 0);
  steps(60);
  EXPECT_LE(std::abs(u.cell % W - 10), 1);
  EXPECT_LE(std::abs(u.cell / W - 10), 1);
  EXPECT_NE(u.cell, cell(10, 10));
  EXPECT_EQ(u.moving, 0);
}

TEST_F(Arrival, EndOfWalkActions) {
  gen::add_unit(7, 1, 20, 20);
  struct {
    const char* name;
    void (*set)(unit_record&);
    bool result;
    void (*check)(const unit_record&);
  } cases[] = {
      {"walk: the facing it was placed with",
       [](unit_record& u) {
         u.action = 1;
         u.formation_state = 7;
       },
       true,
       [](const unit_record& u) {
         EXPECT_EQ(u.moving, 0);
         EXPECT_EQ(u.action, 0);
         EXPECT_EQ(u.facing, 6);
         EXPECT_EQ(u.formation_state, 0);
       }},
      {"walk without a placed facing",
       [](unit_record& u) {
         u.action = 1;
         u.facing = 3;
       },
       true, [](const unit_record& u) { EXPECT_EQ(u.facing, 3); }},
      {"walk, not on its goal: plans again",
       [](unit_record& u) {
         u.action = 1;
         u.step_x = 550;
       },
       false,
       [](const unit_record& u) {
         EXPECT_EQ(u.action, 1);
         EXPECT_EQ(path_target_cell, gen::cell_of(22, 22));
       }},
      {"walk, not on its goal, no target cell: to the goal",
       [](unit_record& u) {
         u.action = 1;
         u.step_x = 550;
         u.target_cell = 0;
       },
       false, [](const unit_record&) { EXPECT_EQ(path_target_cell, gen::cell_of(22, 10)); }},
      {"walk with a task, not on its goal: done",
       [](unit_record& u) {
         u.action = 1;
         u.step_x = 550;
         u.task = 9;
       },
       true, [](const unit_record& u) { EXPECT_EQ(u.action, 0); }},
      {"to a firing place: attacks", [](unit_record& u) { u.action = 6; }, true,
       [](const unit_record& u) {
         EXPECT_EQ(u.action, 3);
         EXPECT_EQ(u.needs_update, 2);
       }},
      {"a duellist turns on its opponent",
       [](unit_record& u) {
         u.action = 6;
         u.action_step = 9;
         u.facing = 2;
       },
       true,
       [](const unit_record& u) {
         EXPECT_EQ(u.target_unit, 7);
         EXPECT_EQ(u.facing, 10);
         EXPECT_EQ(u.action, 3);
       }},
      {"a duel against no present unit",
       [](unit_record& u) {
         u.action = 6;
         u.action_step = 250;
         u.facing = 2;
       },
       true,
       [](const unit_record& u) {
         EXPECT_EQ(u.target_unit, no_unit);
         EXPECT_EQ(u.facing, 2);
       }},
      {"flanking: closes in on the target",
       [](unit_record& u) {
         u.action = 8;
         u.target_unit = 7;
       },
       true,
       [](const unit_record& u) {
         EXPECT_EQ(u.action, 4);
         EXPECT_EQ(path_target_cell, gen::cell_of(20, 20));
       }},
      {"flanking a target that is no unit",
       [](unit_record& u) {
         u.action = 8;
         u.target_unit = 200;
       },
       true, [](const unit_record& u) { EXPECT_EQ(u.action, 0); }},
      {"into a building",
       [](unit_record& u) {
         u.action = 10;
         u.anim_counter = 3;
       },
       true,
       [](const unit_record& u) {
         EXPECT_EQ(u.action, 11);
         EXPECT_EQ(u.status, 2);
         EXPECT_EQ(u.anim_counter, 0);
       }},
      {"a delivered messenger settles",
       [](unit_record& u) {
         u.task = 55;
         u.action = 8;
         u.action_timer = 40;
       },
       true,
       [](const unit_record& u) {
         EXPECT_EQ(u.task, 52);
         EXPECT_EQ(u.ambush_wait, 1);
         EXPECT_EQ(u.action_timer, 0);
         EXPECT_EQ(u.action, 0);
       }},
      {"order 52 ends on arrival",
       [](unit_record& u) {
         u.order_code = 52;
         u.patrol_index = 2;
       },
       true,
       [](const unit_record& u) {
         EXPECT_EQ(u.order_code, 0);
         EXPECT_EQ(u.patrol_index, 0);
         EXPECT_EQ(unit_side_records[0].fort_bound, 0);
       }},
      {"a refused parley is forgotten", [](unit_record& u) { u.status_icon = 101; }, true,
       [](const unit_record& u) { EXPECT_EQ(u.status_icon, 0); }},
      {"a parley offer stays", [](unit_record& u) { u.status_icon = 62; }, true,
       [](const unit_record& u) { EXPECT_EQ(u.status_icon, 62); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unit_record& u = gen::add_unit(0, 0, 20, 10);
    u.moving = 1;
    u.target_cell = gen::cell_of(22, 22);
    unit_side_records[0].fort_bound = 1;
    c.set(u);
    path_target_cell = -7;
    EXPECT_EQ(arrive_at_waypoint(0), c.result);
    c.check(u);
  }
}

// A member sent to a cell nobody can stand on (a wall; beside the flag, its
// pole) ends his walk on the free cell beside it: idle there, it is his
// goal, and he opens fire by himself on an enemy he sees in range, as one
// who walked to an open cell does. Planned again at every arrival, he walked
// on the spot for ever and never answered.
TEST_F(Arrival, AWalkBesideAGoalNobodyCanStandOnEndsThere) {
  gen::build_map(W, H);
  gen::set_tile(15, 10, 430);  // a wall cell
  unit_record& u = gen::add_unit(1, 0, 10, 10);
  u.weapon_kind = 4;  // a musket: 7 cells
  u.fire_at_will = 1;
  path_target_cell = gen::cell_of(15, 10);
  plan_unit_path(1);
  u.action = 1;  // as a move order leaves him
  for (int i = 0; i < 100 && (u.moving != 0 || u.action != 0); ++i) update_world();
  EXPECT_EQ(u.action, 0);
  EXPECT_EQ(u.moving, 0);
  EXPECT_EQ(u.x / 25, 14);
  EXPECT_EQ(u.y / 25, 10);
  EXPECT_EQ(u.step_x, u.x);
  EXPECT_EQ(u.step_y, u.y);
  // An enemy ahead of him, four cells away.
  gen::add_unit(60, 1, 18, 12, 25);
  update_world();
  EXPECT_EQ(u.target_unit, 60);
  EXPECT_EQ(u.action, 3);
}

TEST_F(Arrival, TrapsInTheOwnFortAreRefused) {
  struct {
    const char* name;
    int side;
    int x, y;
    bool refused;
  } cases[] = {
      {"British yard", 0, 62, 117, true},
      {"British yard, far corner", 0, 102, 141, true},
      {"British east yard", 0, 113, 127, true},
      {"British: outside", 0, 61, 117, false},
      {"British: north of the east yard", 0, 113, 126, false},
      {"French yard", 1, 67, 88, true},
      {"French south yard", 1, 84, 128, true},
      {"French north yard", 1, 83, 82, true},
      {"French: outside", 1, 100, 100, false},
      {"French: the British yard", 1, 62, 130, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_home_fort(c.side);
    calls.clear();
    unit_record& u = gen::add_unit(0, 0, c.x, c.y);
    u.skill_active[5] = 2;
    u.moving = 1;
    const bool result = arrive_at_waypoint(0);
    EXPECT_EQ(called("set_trap(0)"), c.refused ? 0 : 1);
    if (c.refused) {
      EXPECT_FALSE(result);
      EXPECT_EQ(u.skill_active[5], 0);
      EXPECT_EQ(called("show_message_box(10)"), 1);
      EXPECT_EQ(called("redraw_skill_bar"), 1);
      EXPECT_STREQ(message_text, "Le commandant refuse que vous posiez des pi\xe8ges dans le Fort.");
      EXPECT_STREQ(message_title, "Pi\xe8ges");
    } else {
      EXPECT_EQ(u.skill_active[5], 2);
    }
  }
  base_mode = 0;
}

TEST_F(Arrival, WhoLaysAnArmedTrap) {
  struct {
    const char* name;
    int side;
    int network;
    std::uint8_t cave;
    int lays;
  } cases[] = {
      {"own unit on a campaign map", 0, 0, 0, 1},
      {"own unit in a cave", 0, 0, 1, 0},
      {"an ally in single play", 3, 0, 0, 0},
      {"any unit in a network game", 1, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    calls.clear();
    network_mode = c.network ? 2 : 0;
    underground = c.cave;
    const int slot = c.side == 0 ? 0 : c.side == 1 ? 60 : 10;
    unit_record& u = gen::add_unit(slot, c.side, 10, 10);
    u.skill_active[5] = 2;
    u.moving = 1;
    arrive_at_waypoint(slot);
    EXPECT_EQ(called("set_trap(" + std::to_string(slot) + ")"), c.lays);
  }
  network_mode = 0;
  underground = 0;
}

TEST_F(Arrival, FortRaidersDropTheirTrapsUntilTheyHaveNone) {
  struct {
    const char* name;
    std::uint8_t task;
    std::int16_t traps;
    bool skill;
  } cases[] = {{"carrying two", 6, 2, false},
               {"carrying its last", 7, 1, false},
               {"a trapper lays its own", 6, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_home_fort(0);
    calls.clear();
    unit_record& u = gen::add_unit(60, 1, 40, 40);
    u.task = c.task;
    u.moving = 1;
    u.action = 1;
    for (int i = 0; i < c.traps; ++i) u.inventory[i] = 6;
    if (c.skill) u.skill_state[5] = 1;
    EXPECT_TRUE(arrive_at_waypoint(60));
    EXPECT_EQ(called("set_trap(60)"), c.skill ? 1 : 0);
    EXPECT_EQ(item_plane[gen::cell_of(40, 40)], c.skill ? 0 : 6);
    EXPECT_EQ(std::count(std::begin(u.inventory), std::end(u.inventory), 6), c.skill ? 0 : c.traps - 1);
    EXPECT_EQ(u.task, c.task);
  }
  // The trap was laid but none was left to take out: back to the yard.
  gen::build_home_fort(0);
  calls.clear();
  unit_record& u = gen::add_unit(60, 1, 40, 40);
  u.task = 7;
  u.moving = 1;
  EXPECT_FALSE(arrive_at_waypoint(60));
  EXPECT_EQ(u.task, 0);
  EXPECT_EQ(path_target_cell, gen::fort_yard_cell);
  EXPECT_EQ(called("plan_unit_path(60)"), 1);
  // Off the fort map tasks 6 and 7 lay nothing.
  gen::build_map(W, H);
  base_mode = 0;
  unit_record& v = gen::add_unit(60, 1, 10, 10);
  v.task = 6;
  v.moving = 1;
  EXPECT_TRUE(arrive_at_waypoint(60));
  EXPECT_EQ(item_plane[gen::cell_of(10, 10)], 0);
}

}  // namespace
