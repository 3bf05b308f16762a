// The decision of units the player does not lead: the search of their
// sight for the party, weighed against the comrades round them; the tasks;
// stealth; flanking, falling back, firing cells and keeping a target.
#include "ai_fixture.h"
#include "combat/cannons.h"
#include "combat/character_ai.h"
#include "combat/tactics.h"
#include "combat/target_search.h"
#include "world/level_start.h"
#include "world/settings.h"

namespace {

class Search : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    subtitles_on = 1;
    searcher = &person(60, 1, 20, 15);
    searcher->facing = 0;  // south
  }
  void TearDown() override {
    subtitles_on = 0;
    AiTest::TearDown();
  }
  int search() {
    occupy();
    return enemy_search(60);
  }
  // Own units south of the searcher, in sight.
  static void targets(int n) {
    for (int i = 0; i < n; ++i) person(i, 0, 19 + i, 19 + i % 2);
  }
  // Enemies round the searcher, off the grid that flankers are called from
  // (odd columns).
  static void comrades(int n) {
    for (int i = 0; i < n; ++i) person(61 + i, 1, 17 + 2 * (i % 4), 12 + 2 * (i / 4));
  }
  unit_record* searcher = nullptr;
};

TEST_F(Search, OutnumberedItFallsBackElseItHolds) {
  targets(4);  // one comrade: itself
  EXPECT_EQ(search(), 1);
  ASSERT_EQ(goals_of(60).size(), 1u);
  const int gx = goals_of(60)[0] % W, gy = goals_of(60)[0] / W;
  EXPECT_GE(15 - gy, 5);  // rows behind (it faces south): north
  EXPECT_LE(15 - gy, 9);
  EXPECT_GE(gx, 20);  // and columns to its right
  EXPECT_LE(gx, 29);
  // Two targets and one comrade: nothing decided.
  SetUp();
  targets(2);
  EXPECT_EQ(search(), 0);
  EXPECT_TRUE(goals_of(60).empty());
  EXPECT_EQ(searcher->action, 0);
  // Nobody in sight.
  SetUp();
  EXPECT_EQ(search(), 0);
}

TEST_F(Search, StrongerItCallsAFlankerOrAttacks) {
  targets(2);
  comrades(4);                                   // five with the searcher
  unit_record& flanker = person(70, 1, 22, 13);  // on the grid, right of the target like the searcher
  EXPECT_EQ(search(), 1);
  EXPECT_EQ(flanker.action, 8);
  EXPECT_EQ(flanker.needs_update, 2);
  EXPECT_EQ(flanker.target_unit, 0);
  EXPECT_EQ(goals_of(70), (std::vector<std::int32_t>{cell(19 + 10, 19 + 3)}));
  EXPECT_EQ(searcher->action, 0);
  // An engaged comrade is no flanker: the searcher attacks the nearest.
  SetUp();
  targets(2);
  comrades(3);
  person(70, 1, 22, 13).needs_update = 2;
  EXPECT_EQ(search(), 1);
  EXPECT_EQ(unit_table[70].action, 0);
  EXPECT_EQ(searcher->action, 3);
  EXPECT_EQ(searcher->target_unit, 0);
  EXPECT_EQ(searcher->needs_update, 2);
}

TEST_F(Search, FarStrongerItMayApproach) {
  int approached = 0, attacked = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SetUp();
    targets(1);
    comrades(3);  // four: more than three times the one target
    set_random_state(spread_seed(seed));
    const bool draw0 = random_below(3) == 0;
    set_random_state(spread_seed(seed));
    EXPECT_EQ(search(), 1);
    EXPECT_EQ(searcher->action, draw0 ? 4 : 3) << seed;
    (draw0 ? approached : attacked) += 1;
  }
  EXPECT_GT(approached, 0);
  EXPECT_GT(attacked, 0);
  // The axe man (sprite 48) attacks with his axe, else approaches.
  for (bool axe : {true, false}) {
    SCOPED_TRACE(axe);
    SetUp();
    searcher->sprite_code = 48;
    if (axe) searcher->inventory[0] = 16;
    targets(1);
    comrades(1);
    EXPECT_EQ(search(), 1);
    EXPECT_EQ(searcher->action, axe ? 3 : 4);
  }
}

TEST_F(Search, Provoked) {
  struct {
    const char* name;
    int comrades, targets, attacker;
    int action;  // and its target: the attacker (3), or it falls back (0)
  } cases[] = {{"outnumbering", 3, 2, 1, 3}, {"outnumbered", 0, 1, 0, 0}, {"no attacker", 3, 2, 201, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    targets(c.targets);
    comrades(c.comrades);
    searcher->alert = 2;
    searcher->alert2 = std::uint8_t(c.attacker);
    EXPECT_EQ(search(), 1);
    EXPECT_EQ(searcher->alert, 0);
    EXPECT_EQ(searcher->action, c.action);
    if (c.attacker < unit_count) {
      EXPECT_EQ(searcher->target_unit, c.action == 3 ? c.attacker : no_unit);
    } else {
      EXPECT_EQ(searcher->target_unit, 0);  // the nearest target, as without the alert
    }
  }
}

TEST_F(Search, AmbushersSpring) {
  targets(1);
  searcher->ambush_wait = 1;
  EXPECT_EQ(search(), 1);
  EXPECT_EQ(searcher->ambush_wait, 0);
  EXPECT_EQ(searcher->action, 3);
  EXPECT_EQ(searcher->task, 1);
  EXPECT_EQ(searcher->target_unit, 0);
  // Level 7's slot 96 at the cannon: its crew goes, the countdown starts,
  // the dead stop coming back.
  SetUp();
  level_number = 7;
  level_rule_flag = 1;
  cannon_area.fill(0);
  unit_record& gunner = person(96, 1, 21, 15);
  gunner.ambush_wait = 1;
  gunner.facing = 0;
  targets(1);
  occupy();
  EXPECT_EQ(enemy_search(96), 1);
  EXPECT_EQ(gunner.ambush_wait, 0);
  EXPECT_EQ(gunner.action, 3);
  EXPECT_EQ(gunner.target_unit, 0);
  EXPECT_EQ(cannon_area[12], 255);
  EXPECT_EQ(cannon_area[14], 255);
  EXPECT_EQ(cannon_area[15], 0);
  EXPECT_EQ(mission_countdown, 100);
  EXPECT_EQ(level_rule_flag, 0);
}

TEST_F(Search, SafeConducts) {
  // Always honoured at 99.
  targets(1);
  comrades(2);
  unit_table[0].order_flag = 1;
  searcher->stat_130 = 99;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(search(), 1);
  EXPECT_EQ(searcher->action, 0);
  EXPECT_EQ(unit_table[0].order_flag, 1);
  // Below: honoured while the draw is not above it, else broken aloud.
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SetUp();
    targets(1);
    comrades(2);
    unit_table[0].order_flag = 1;
    searcher->stat_130 = 40;
    set_random_state(spread_seed(seed));
    const bool honoured = random_below(100) <= 40;
    set_random_state(spread_seed(seed));
    message_text[0] = 0;
    EXPECT_EQ(search(), 1);
    EXPECT_EQ(unit_table[0].order_flag, honoured ? 1 : 0) << seed;
    EXPECT_EQ(searcher->action, honoured ? 0 : 3) << seed;
    EXPECT_EQ(std::string(message_text).find("confiance") != std::string::npos, !honoured) << seed;
  }
}

TEST_F(Search, RaidersHuntAnimalsToo) {
  searcher->task = 5;
  person(120, 2, 20, 18, 21);  // a deer
  EXPECT_EQ(search(), 1);
  EXPECT_EQ(searcher->action, 3);
  EXPECT_EQ(searcher->target_unit, 120);
  // Not a raider: the deer is nobody's target.
  SetUp();
  person(120, 2, 20, 18, 21);
  EXPECT_EQ(search(), 0);
}

TEST_F(Search, AParleyStartsWithinAStep) {
  target_search_state = 1;
  searcher->status_icon = 1;
  searcher->needs_update = 4;
  searcher->side = 3;  // an ally offering a parley
  person(0, 0, 20, 16);
  EXPECT_EQ(search(), 99);
  EXPECT_EQ(called("open_parley_window(60)"), 1);
  EXPECT_EQ(searcher->needs_update, 1);
  // No longer possible: just a target.
  SetUp();
  target_search_state = 0;
  searcher->status_icon = 1;
  person(0, 0, 20, 16);
  EXPECT_EQ(search(), 0);  // one target, one comrade: nothing
  EXPECT_EQ(called("open_parley_window(60)"), 0);
}

TEST_F(Search, StealthHidesFromTheSearch) {
  struct {
    const char* name;
    void (*set)(unit_record&);
    int dx;  // pixels right of the searcher, on its row below
    bool hidden;
  } cases[] = {
      {"in ambush, still", [](unit_record& u) { u.skill_active[13] = 1; }, 0, true},
      {"in ambush, walking", [](unit_record& u) { u.skill_active[13] = 1, u.moving = 1; }, 0, false},
      {"camouflaged at 75", [](unit_record& u) { u.skill_active[3] = 1; }, 75, false},
      {"camouflaged at 76", [](unit_record& u) { u.skill_active[3] = 1; }, 76, true},
      {"camouflaged, walking", [](unit_record& u) { u.skill_active[3] = 1, u.moving = 1; }, 200, false},
      {"dialect at 100", [](unit_record& u) { u.skill_active[6] = 1; }, 100, false},
      {"dialect at 101", [](unit_record& u) { u.skill_active[6] = 1; }, 101, true},
      {"deer at 24", [](unit_record& u) { u.skill_active[14] = 1; }, 24, false},
      {"deer at 25", [](unit_record& u) { u.skill_active[14] = 1; }, 25, true},
      {"deer, class 6, at 74", [](unit_record& u) { u.skill_active[14] = 1, u.body_class = 6; }, 74, false},
      {"deer, class 6, at 75", [](unit_record& u) { u.skill_active[14] = 1, u.body_class = 6; }, 75, true},
      {"beaver swimming at 25", [](unit_record& u) { u.skill_active[15] = 2; }, 25, true},
      {"beaver on land at 25", [](unit_record& u) { u.skill_active[15] = 1; }, 25, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unit_record& h = person(0, 0, 0, 0);
    h.x = searcher->x + c.dx;
    h.y = searcher->y;
    c.set(h);
    EXPECT_EQ(beyond_reach(0, 60), c.hidden ? 1 : 0);
  }
}

TEST_F(Search, TheTelescopeSearchesItsCone) {
  searcher->skill_active[7] = 1;
  searcher->facing = 14;
  person(0, 0, 40 - 1, 15);  // the last column: not looked at
  person(1, 0, 38, 15);      // 18 cells east
  occupy();
  enemy_search(60);
  EXPECT_EQ(target_search.found, 1);
  EXPECT_EQ(target_search.best, 1);
}

TEST_F(Search, Tasks) {
  // 3: a guard joins the fight of a unit attacking its enemies.
  searcher->task = 3;
  unit_record& raider = person(0, 0, 5, 25);
  raider.action = 3;
  raider.target_unit = 61;
  person(61, 1, 6, 25);
  run_task_decision(60);
  EXPECT_EQ(searcher->task, 1);
  EXPECT_EQ(searcher->action, 3);
  EXPECT_EQ(searcher->target_unit, 0);
  // ... but not while combat is suspended: it is ready as any other.
  SetUp();
  searcher->task = 3;
  unit_update_mode = 1;
  run_task_decision(60);
  EXPECT_EQ(searcher->task, 3);
  unit_update_mode = 0;
  // 4: its pair, by the building byte.
  SetUp();
  searcher->task = 4;
  searcher->building = 5;
  person(1, 0, 30, 25).building = 6;
  person(2, 0, 31, 25).building = 5;
  run_task_decision(60);
  EXPECT_EQ(searcher->action, 4);
  EXPECT_EQ(searcher->target_unit, 2);
  EXPECT_EQ(searcher->task, 1);
  // 6 and 9 wander when idle; 7 roams open ground.
  for (int task : {6, 9}) {
    SetUp();
    searcher->task = std::uint8_t(task);
    run_task_decision(60);
    EXPECT_EQ(called("wander_to_random_cell(60)"), 1) << task;
  }
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SetUp();
    searcher->task = 7;  // grass: no ground tile, but open cells everywhere
    set_random_state(spread_seed(seed));
    const int choice = random_below(3);  // 0 ground, 1 open, 2 any cell
    set_random_state(spread_seed(seed));
    run_task_decision(60);
    EXPECT_EQ(searcher->skill_state[5], choice == 2 ? 100 : 1) << seed;
    EXPECT_EQ(called("wander_to_ground_cell(60)"), choice == 0 ? 1 : 0) << seed;
  }
  SetUp();
  searcher->task = 7;
  gen::fill_tiles(0, 0, W - 1, H - 1, gen::wall_tile);  // nowhere to go
  run_task_decision(60);
  EXPECT_EQ(called("wander_to_random_cell(60)"), 1);
  EXPECT_EQ(searcher->skill_state[5], 0);
  // 8: after its quarry, a party slot.
  SetUp();
  searcher->task = 8;
  person(2, 0, 30, 25);
  unit_side_records[60].raid_quarry = 2;
  run_task_decision(60);
  EXPECT_EQ(goals_of(60), (std::vector<std::int32_t>{cell(30, 25)}));
  // 11: the fort's cell of the player's side.
  SetUp();
  gen::build_map(200, 154);
  searcher = &person(60, 1, 20, 15);
  searcher->task = 11;
  run_task_decision(60);
  EXPECT_EQ(goals_of(60), (std::vector<std::int32_t>{25868}));
  // 52: provoked while standing still, it goes for its attacker.
  SetUp();
  searcher->task = 52;
  searcher->alert = 2;
  searcher->ambush_wait = 1;
  searcher->alert2 = 0;
  person(0, 0, 35, 28);
  run_task_decision(60);
  EXPECT_EQ(searcher->action, 3);
  EXPECT_EQ(searcher->target_unit, 0);
  EXPECT_EQ(searcher->task, 1);
  // 52, otherwise: the nearest in range.
  SetUp();
  searcher->task = 52;
  person(0, 0, 22, 15);
  run_task_decision(60);
  EXPECT_EQ(searcher->action, 3);
  EXPECT_EQ(searcher->target_unit, 0);
  // 101 decides nothing; another parley offer only searches.
  SetUp();
  searcher->status_icon = 101;
  targets(4);
  run_task_decision(60);
  EXPECT_TRUE(goals_of(60).empty());
}

// The player's generic soldiers and the supplier decide only task 52: the
// rules for enemies would make them flee from the party or strike it.
TEST_F(Search, OwnSoldiersAndTheSupplierOnlyFightTheNearestEnemy) {
  for (int side : {0, 6}) {
    SCOPED_TRACE(side);
    SetUp();
    searcher->status = 1;
    unit_record& soldier = person(8, side, 20, 15);
    soldier.facing = 0;
    for (int i = 0; i < 4; ++i) person(61 + i, 1, 19 + i, 18);  // enemies in sight
    occupy();
    run_task_decision(8);
    EXPECT_TRUE(goals_of(8).empty());
    EXPECT_EQ(soldier.action, 0);
    soldier.task = 52;
    run_task_decision(8);
    EXPECT_EQ(soldier.action, 3);
    EXPECT_EQ(soldier.target_unit, 62);  // the nearest of four in range
  }
}

TEST_F(Search, FlankCells) {
  struct {
    int q, tx, ty;
    bool fits;
    int gx, gy;
  } cases[] = {{2, 27, 24, true, 37, 27}, {2, 28, 24, false, 0, 0}, {2, 10, 25, false, 0, 0},
               {6, 10, 4, true, 20, 1},   {6, 10, 3, false, 0, 0},  {10, 34, 17, true, 37, 27},
               {10, 34, 18, false, 0, 0}, {14, 5, 11, true, 8, 1},  {14, 5, 10, false, 0, 0},
               {7, 5, 5, false, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.q << " " << c.tx << "," << c.ty);
    planned_paths().clear();
    person(1, 1, c.tx, c.ty);
    EXPECT_EQ(flank_cell(60, 1, c.q), c.fits ? 1 : 0);
    if (c.fits) {
      EXPECT_EQ(goals_of(60), (std::vector<std::int32_t>{cell(c.gx, c.gy)}));
    } else {
      EXPECT_TRUE(goals_of(60).empty());
    }
  }
  // Where the flanker comes from, by pixel positions.
  const struct {
    int x, y, quadrant;
  } sides[] = {{25, 20, 10}, {25, 10, 14}, {15, 20, 2}, {15, 10, 6}, {20, 15, 6}, {20, 20, 2}};
  for (const auto& q : sides) {
    person(1, 1, q.x, q.y);
    EXPECT_EQ(relative_quadrant(60, 1), q.quadrant) << q.x << "," << q.y;
  }
}

// A wall across the field between the searcher (row 15) and its target
// (row 22): it walks to the first cell of its grid from which a shot would
// pass, below the wall; with the target walled in on every side it closes
// in instead.
TEST_F(Search, FiringCellBehindAWall) {
  person(0, 0, 20, 22);
  searcher->target_unit = 0;
  gen::fill_tiles(5, 18, 35, 18, gen::wall_tile);
  EXPECT_EQ(trace_clear_line(60, 0, cell(20, 15)), 0);
  EXPECT_EQ(seek_firing_cell(60), 1);
  EXPECT_EQ(searcher->action, 6);
  ASSERT_EQ(goals_of(60).size(), 1u);
  const int gx = goals_of(60)[0] % W, gy = goals_of(60)[0] / W;
  EXPECT_GT(gy, 18);
  EXPECT_EQ(trace_clear_line(60, 0, goals_of(60)[0]), 1);
  // Every grid cell before it in the walk (columns from the left, each
  // from the top) is behind the wall.
  for (int x = 12; x <= gx; x += 2)
    for (int y = 7; y <= (x == gx ? gy - 2 : 21); y += 2)
      EXPECT_EQ(trace_clear_line(60, 0, cell(x, y)), 0) << x << "," << y;
  // Walled in: nowhere to shoot from, it approaches.
  planned_paths().clear();
  gen::fill_tiles(18, 20, 22, 24, gen::wall_tile);  // two cells thick: no wall stands beside a grid cell
  gen::set_tile(20, 22, gen::grass_tile);
  EXPECT_EQ(seek_firing_cell(60), 0);
  EXPECT_EQ(searcher->action, 4);
  EXPECT_EQ(searcher->needs_update, 2);
}

TEST_F(Search, KeepingOrLosingTheTarget) {
  unit_record& target = person(0, 0, 20, 24);
  unit_record& mate = person(61, 1, 25, 15);
  unit_record& other = person(62, 1, 26, 15);
  for (unit_record* u : {searcher, &mate}) {
    u->needs_update = 2;
    u->target_unit = 0;
    u->action = 3;
  }
  other.needs_update = 2;
  other.target_unit = 5;
  occupy();
  EXPECT_EQ(confirm_target(60), 1);
  EXPECT_EQ(called("plan_unit_path(61)"), 1);  // the mate on the same target joins in
  EXPECT_EQ(called("plan_unit_path(62)"), 0);
  // Eleven rows away it is beyond a soldier's circle of 10; camouflaged
  // and still beyond 75 pixels it is lost too.
  target.y = 26 * 25;
  set_unit_cells(target);
  occupy();
  EXPECT_EQ(confirm_target(60), 0);
  EXPECT_EQ(searcher->action, 0);
  EXPECT_EQ(searcher->needs_update, 1);
  searcher->needs_update = 2;
  searcher->action = 3;
  target.y = 24 * 25;
  set_unit_cells(target);
  target.skill_active[3] = 1;
  occupy();
  EXPECT_EQ(confirm_target(60), 0);
  // An Indian sees 11.
  searcher->sprite_code = 7;
  target.skill_active[3] = 0;
  target.y = 26 * 25;
  set_unit_cells(target);
  occupy();
  EXPECT_EQ(confirm_target(60), 1);
}

TEST_F(Search, EngagedUnits) {
  // The target gone, or never a unit: ready again.
  for (int t : {0, 130, 250}) {
    SCOPED_TRACE(t);
    SetUp();
    person(0, 0, 20, 20).status = 1;
    searcher->needs_update = 2;
    searcher->target_unit = std::uint8_t(t);
    searcher->action = 3;
    run_task_decision(60);
    EXPECT_EQ(searcher->action, 0);
    EXPECT_EQ(searcher->needs_update, 1);
  }
  // An own unit offering a parley close by: the parley.
  SetUp();
  unit_record& envoy = person(0, 0, 20, 16);
  envoy.status_icon = 1;
  searcher->needs_update = 2;
  searcher->target_unit = 0;
  run_task_decision(60);
  EXPECT_EQ(called("open_parley_window(0)"), 1);
  // Shooting with an own unit beside it: it fights that one hand to hand.
  SetUp();
  person(0, 0, 20, 22);
  person(3, 0, 21, 16);
  searcher->needs_update = 2;
  searcher->target_unit = 0;
  searcher->action = 3;
  searcher->strength_store = 40;
  searcher->strength_training = 5;
  occupy();
  run_task_decision(60);
  EXPECT_EQ(searcher->action, 4);
  EXPECT_EQ(searcher->target_unit, 3);
  EXPECT_EQ(searcher->anim_counter, 35);
  // A blocked shot: it looks for a cell to fire from.
  SetUp();
  person(0, 0, 20, 22);
  searcher->needs_update = 2;
  searcher->target_unit = 0;
  searcher->action = 3;
  searcher->alert = 1;
  occupy();
  run_task_decision(60);
  EXPECT_EQ(searcher->alert, 0);
  EXPECT_EQ(searcher->action, 6);
}

TEST_F(Search, ReadyUnitsJoinTheirComradesOrGoHome) {
  unit_record& busy = person(61, 1, 30, 20);
  busy.needs_update = 2;
  busy.target_unit = 0;
  person(0, 0, 30, 28);
  unit_record& busy2 = person(62, 1, 20, 25);  // nearer, but after an animal
  busy2.needs_update = 2;
  busy2.target_unit = 120;
  person(120, 2, 20, 27, 21);
  run_task_decision(60);
  EXPECT_EQ(goals_of(60), (std::vector<std::int32_t>{cell(30, 20)}));
  // Nobody to join: back to its target cell.
  SetUp();
  searcher->target_cell = cell(5, 5);
  run_task_decision(60);
  EXPECT_EQ(goals_of(60), (std::vector<std::int32_t>{cell(5, 5)}));
  // A target cell off the map: its own.
  SetUp();
  searcher->target_cell = W * H + 3;
  run_task_decision(60);
  EXPECT_EQ(goals_of(60), (std::vector<std::int32_t>{cell(20, 15)}));
}

}  // namespace
