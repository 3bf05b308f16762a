// Projectiles: headings and steps, launches and their refusals, flight
// through and against walls, arrival, craters, arrows and their hits, trap
// arrows, rock traps and rock falls, level 7's gunners, and records a file
// or a peer may bring.
#include <climits>

#include "combat/cannons.h"
#include "combat/equipment_bits.h"
#include "combat/projectiles.h"
#include "combat/unit_step.h"
#include "combat_fixture.h"
#include "missions/craters.h"
#include "missions/map_triggers.h"
#include "resources/string_table.h"
#include "sound/sound_request_log.h"
#include "tools/testfiles/combat_maps.h"
#include "ui/message_window.h"
#include "view/overlay_animation.h"

namespace {

using namespace flying;

class CombatProjectiles : public CombatWorld {
 protected:
  void SetUp() override {
    CombatWorld::SetUp();
    clear_projectiles();
    throw_target_cell = -1;
    overlay_animation_active = 0;
  }
  void TearDown() override {
    clear_projectiles();
    CombatWorld::TearDown();
  }
  static unit_record& unit(int s) { return unit_table[std::size_t(s)]; }
  static projectile_record& rec(int n) { return projectile_records[std::size_t(n)]; }
  // Steps until the record's kind changes from the one it flies as; the
  // steps taken.
  static int fly(int n, int limit = 200) {
    const int kind = rec(n).kind;
    int steps = 0;
    while (rec(n).kind == kind && steps < limit) {
      update_projectiles();
      ++steps;
    }
    return steps;
  }
  static projectile_record at(std::int32_t x, std::int32_t y, std::int32_t tx, std::int32_t ty, int cut = 0) {
    projectile_record p{};
    p.kind = arrow;
    p.x = x;
    p.y = y;
    p.target_x = tx;
    p.target_y = ty;
    p.speed_cut = std::uint8_t(cut);
    return p;
  }
};

TEST_F(CombatProjectiles, Headings) {
  struct heading_case {
    int x, y, tx, ty, heading;
  };
  const heading_case cases[] = {
      {100, 100, 100, 300, 0},  {100, 100, 100, 20, 8},   {100, 100, 20, 100, 4}, {100, 100, 300, 100, 12},
      {100, 100, 200, 200, 14}, {100, 100, 200, 0, 10},   {100, 100, 0, 0, 6},    {100, 100, 0, 200, 2},
      {100, 100, 150, 300, 15}, {100, 100, 300, 150, 13}, {100, 100, 150, 0, 9},  {100, 100, 300, 50, 11},
      {100, 100, 50, 300, 1},   {100, 100, 0, 150, 3},    {100, 100, 50, 0, 7},   {100, 100, 0, 50, 5},
  };
  for (const heading_case& c : cases) {
    projectile_record p = at(c.x, c.y, c.tx, c.ty);
    p.heading = 77;
    EXPECT_FALSE(projectile_heading(p));
    EXPECT_EQ(p.heading, c.heading) << c.tx << "," << c.ty;
  }
  // In the target's cell: arrived, the heading left as it was.
  projectile_record p = at(110, 104, 100, 120);
  p.heading = 5;
  EXPECT_TRUE(projectile_heading(p));
  EXPECT_EQ(p.heading, 5);
}

TEST_F(CombatProjectiles, StepsAndTheirCuts) {
  struct step_case {
    int heading, cut, dx, dy;
  };
  const step_case cases[] = {
      {0, 0, 0, 25},    {1, 0, -10, 18}, {2, 5, -13, 13}, {3, 5, -13, 5},  {4, 7, -18, 0},   {5, 2, -16, -8},
      {6, 0, -18, -18}, {7, 5, -5, -13}, {8, 10, 0, -15}, {9, 0, 10, -18}, {10, 5, 13, -13}, {11, 0, 18, -10},
      {12, 2, 23, 0},   {13, 0, 18, 10}, {14, 7, 11, 11}, {15, 0, 10, 18}, {12, 200, 15, 0},  // a cut above 10 counts
                                                                                              // as 10
  };
  for (const step_case& c : cases) {
    projectile_record p = at(1000, 1000,
                             c.dx == 0  ? 1000
                             : c.dx < 0 ? 0
                                        : 5000,
                             c.dy == 0  ? 1000
                             : c.dy < 0 ? 0
                                        : 5000,
                             c.cut);
    p.heading = c.heading;
    step_projectile(p);
    EXPECT_EQ(p.x - 1000, c.dx) << c.heading << " cut " << c.cut;
    EXPECT_EQ(p.y - 1000, c.dy) << c.heading << " cut " << c.cut;
  }
  // An axis stops on its target coordinate; the other goes on.
  projectile_record p = at(1000, 1000, 1006, 2000);
  p.heading = 14;
  step_projectile(p);
  EXPECT_EQ(p.x, 1006);
  EXPECT_EQ(p.y, 1018);
  // A heading no step has moves nothing; neither do the limits overflow.
  for (const int heading : {-1, 16, INT32_MAX}) {
    p.heading = heading;
    step_projectile(p);
    EXPECT_EQ(p.x, 1006);
  }
  projectile_record edge = at(INT32_MAX - 3, INT32_MIN + 2, INT32_MAX, INT32_MIN);
  edge.heading = 10;
  step_projectile(edge);
  EXPECT_EQ(edge.x, INT32_MAX);
  EXPECT_EQ(edge.y, INT32_MIN);
}

TEST_F(CombatProjectiles, LaunchesAndRefusals) {
  gen::add_unit(2, 0, 5, 5).target_unit = 60;
  gen::add_unit(60, 1, 9, 5);
  throw_target_cell = cell(8, 8);
  trap_arrow_cell = cell(1, 1);
  struct launch_case {
    int kind, source;
    bool flies;
  };
  const launch_case cases[] = {
      {arrow, 2, true},
      {axe, 2, true},
      {knife, 2, true},
      {dynamite, 2, true},
      {bone, 2, true},
      {trap_arrow, 2, true},
      {cannon_unit_shot, 2, true},
      {0, 2, false},
      {armed_rock, 2, false},
      {rock, 2, false},
      {shadow, 2, false},
      {13, 2, false},
      {finished, 2, false},
      {arrow, 150, false},
      {arrow, -1, false},
      {ball, 0, false},
      {ball, 3, false},
  };
  for (const launch_case& c : cases) {
    clear_projectiles();
    EXPECT_EQ(spawn_projectile(c.kind, c.source, 1), c.flies) << c.kind << " from " << c.source;
    if (!c.flies) continue;
    const projectile_record& p = rec(0);
    EXPECT_EQ(p.kind, c.kind == cannon_unit_shot ? ball : c.kind);
    EXPECT_EQ(p.hit_flag, 1);
    EXPECT_EQ(p.frame, 0);
    EXPECT_EQ(p.drawn, 0);
    static constexpr int cuts[13] = {0, 0, 5, 7, 5, 10, 0, 5, 5, 5, 7, 2, 0};
    EXPECT_EQ(p.speed_cut, cuts[c.kind]);
  }
  clear_projectiles();
  ASSERT_TRUE(spawn_projectile(dynamite, 2, 1));
  EXPECT_EQ(rec(0).target_x, 8 * 25);
  EXPECT_EQ(rec(0).target_y, 8 * 25);
  ASSERT_TRUE(spawn_projectile(trap_arrow, 2, 1));
  EXPECT_EQ(rec(1).x, 25);  // from the trap
  EXPECT_EQ(rec(1).target_x, unit(2).x);
  ASSERT_TRUE(spawn_projectile(arrow, 2, 0));
  EXPECT_EQ(rec(2).target_x, unit(60).x);
  EXPECT_EQ(rec(2).hit_flag, 0);
  // Targets that are none: no target unit, a cell off the map.
  unit(2).target_unit = no_unit;
  EXPECT_FALSE(spawn_projectile(arrow, 2, 1));
  throw_target_cell = W * H;
  EXPECT_FALSE(spawn_projectile(dynamite, 2, 1));
  unit(2).target_cell = -5;
  EXPECT_FALSE(spawn_projectile(cannon_unit_shot, 2, 1));
  // The table full: the 101st is refused (a finished record is no free one).
  unit(2).target_unit = 60;
  for (projectile_record& p : projectile_records) p.kind = finished;
  EXPECT_FALSE(spawn_projectile(arrow, 2, 1));
  rec(77).kind = 0;
  EXPECT_TRUE(spawn_projectile(arrow, 2, 1));
  EXPECT_EQ(rec(77).kind, arrow);
}

TEST_F(CombatProjectiles, ACannonBallCrossesWallsAndCraters) {
  gen::fill_tiles(15, 0, 15, H - 1, gen::wall_tile);
  gen::fill_tiles(20, 0, 22, H - 1, 300);  // trees
  unit_record& gun = gen::add_unit(100, 53, 10, 10);
  gun.target_cell = cell(30, 10);
  effects_enabled = 1;
  clear_sound_request_log();
  ASSERT_TRUE(spawn_projectile(cannon_unit_shot, 100, 1));
  fly(0);
  EXPECT_EQ(rec(0).kind, finished);
  EXPECT_EQ(overlay_plane[cell(30, 10)], 200);
  EXPECT_EQ(overlay_plane[cell(31, 10)], 201);
  EXPECT_EQ(overlay_plane[cell(30, 11)], 202);
  EXPECT_EQ(overlay_plane[cell(31, 11)], 203);
  EXPECT_EQ(overlay_animation_active, 1);
  const auto& log = sound_request_log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().file.find("FX_EXPL1.WAV"), std::string::npos);
  EXPECT_EQ(log.back().key, 59);
  // Effects off: silence.
  effects_enabled = 0;
  clear_sound_request_log();
  ASSERT_TRUE(spawn_projectile(cannon_unit_shot, 100, 1));
  fly(1);
  EXPECT_TRUE(sound_request_log().empty());
  // The finished record is freed by the next render's first pass.
  mark_projectile_cells();
  EXPECT_EQ(rec(0).kind, 0);
  // A crater at the map's last column and row covers only what exists.
  std::memset(overlay_plane, 0, std::size_t(plane_cell_capacity));
  place_crater(W - 1, H - 1, false);
  EXPECT_EQ(overlay_plane[cell(W - 1, H - 1)], 200);
  place_crater(W - 1, 5, false);
  EXPECT_EQ(overlay_plane[cell(W - 1, 6)], 202);
  EXPECT_EQ(overlay_plane[cell(0, 6)], 0);
  for (const auto& [x, y] : {std::pair{-1, 3}, {3, -1}, {W, 3}, {3, H}, {INT_MAX, INT_MIN}}) place_crater(x, y, true);
  EXPECT_TRUE(sent_messages().empty());
}

TEST_F(CombatProjectiles, DynamiteAgainstAWall) {
  gen::build_projectile_map();
  unit_record& thrower = gen::add_unit(2, 0, 14, 10);
  thrower.target_unit = 60;
  throw_target_cell = cell(26, 10);
  ASSERT_TRUE(spawn_projectile(dynamite, 2, 1));
  fly(0);
  EXPECT_EQ(rec(0).kind, 0);  // stopped: freed where it struck
  EXPECT_EQ(overlay_plane[cell(20, 10)] >= 200 || overlay_plane[cell(19, 10)] >= 200, true);
  EXPECT_EQ(overlay_plane[cell(26, 10)], 0);
  EXPECT_EQ(thrower.alert, 1);
  // Stopped by a wall on its target's cell as it arrives it only explodes:
  // the thrower's musket does not fire at its target.
  gen::set_tile(26, 10, gen::wall_tile);
  gen::set_tile(20, 10, gen::grass_tile);
  thrower.weapon_kind = weapon::musket;
  thrower.approach_state = 1;
  unit_record& t = gen::add_unit(60, 1, 27, 10);
  t.health = t.max_health = 10000;
  occupancy_plane[t.cell] = 61;
  ASSERT_TRUE(spawn_projectile(dynamite, 2, 1));
  const std::uint32_t before = random_state();
  fly(0);
  EXPECT_EQ(rec(0).kind, 0);
  EXPECT_EQ(t.health, 10000);
  EXPECT_EQ(random_state(), before);  // no shot was resolved
}

TEST_F(CombatProjectiles, AnArrowStrikesOnlyWithItsFlagFromAPeopleSlot) {
  struct arrow_case {
    const char* name;
    int archer;
    int hit_flag;
    bool strikes;
  };
  const arrow_case cases[] = {
      {"with the flag", 2, 1, true},
      {"without", 2, 0, false},
      {"from beyond the people", 120, 1, false},
  };
  for (const arrow_case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_projectiles();
    unit_record& a = gen::add_unit(c.archer, 1, 5, 10);
    a.weapon_kind = weapon::bow;
    a.target_unit = 60;
    a.approach_state = 0;
    a.shooting_store = 70;
    people_count = 100;
    unit_record& t = gen::add_unit(60, 3, 12, 10);
    t.health = t.max_health = 10000;
    occupancy_plane[t.cell] = 61;
    ASSERT_TRUE(spawn_projectile(arrow, c.archer, c.hit_flag));
    set_draws({{100, 0}, {100, 50}});  // a hit, a light wound
    const int steps = fly(0);
    EXPECT_EQ(rec(0).kind, 0);
    EXPECT_LE(steps, 10);
    EXPECT_EQ(t.health < 10000, c.strikes);
    if (c.strikes) {
      EXPECT_EQ(a.order_target2, 1);
    }
  }
}

TEST_F(CombatProjectiles, ATrapArrowWoundsOnItsWay) {
  gen::add_unit(2, 0, 20, 10);
  unit_record& v = gen::add_unit(3, 0, 16, 10);
  v.health = v.max_health = 1000;
  occupancy_plane[v.cell] = 4;
  trap_arrow_cell = cell(10, 10);
  ASSERT_TRUE(spawn_projectile(trap_arrow, 2, 1));
  fly(0);
  EXPECT_EQ(rec(0).kind, 0);  // freed on arrival, never a hit resolved
  // 23 pixels a step: two of them with its centre on the unit's cell.
  EXPECT_EQ(v.health, 1000 - 2 * 50);
  // On a network slave the master decides the hurt.
  network_mode = 2;
  own_machine_index = 1;
  v.health = 1000;
  ASSERT_TRUE(spawn_projectile(trap_arrow, 2, 1));
  fly(0);
  EXPECT_EQ(v.health, 1000);
}

TEST_F(CombatProjectiles, RockTrapsSpringForMovingUnitsAndCrushOnTheirWay) {
  // The trap on (5, 5), its target the entry's own cell (12, 5).
  level_number = 3;
  const int t = gen::add_trigger(12, 5, 8);
  gen::add_trigger_cell(5, 5, t);
  create_trap_projectiles();
  EXPECT_EQ(rec(0).kind, resting_shadow);
  EXPECT_EQ(rec(1).kind, armed_rock);
  EXPECT_EQ(rec(1).bounce, 2);
  EXPECT_EQ(rec(0).target_x, 12 * 25);
  EXPECT_EQ(trigger_plane[cell(5, 5)], 0);
  unit_record& walker = gen::add_unit(3, 0, 5, 5);
  unit_record& victim = gen::add_unit(4, 1, 9, 5);
  occupancy_plane[victim.cell] = 5;
  level_counter_6 = 3;
  update_projectiles();  // standing: nothing
  EXPECT_EQ(rec(1).kind, armed_rock);
  walker.moving = 1;
  clear_sound_request_log();
  update_projectiles();
  EXPECT_EQ(rec(1).kind, rock);
  EXPECT_EQ(rec(0).kind, shadow);
  EXPECT_EQ(rec(0).source, 3);
  fly(0);
  EXPECT_EQ(rec(0).kind, finished);
  EXPECT_EQ(rec(1).kind, finished);
  EXPECT_EQ(victim.status, 2);  // crushed on its way
  EXPECT_EQ(walker.status, 0);
  // Level 5 moves the target six columns east and clears the trigger.
  clear_projectiles();
  level_number = 5;
  const int t5 = gen::add_trigger(3, 15, 8);
  create_trap_projectiles();
  EXPECT_EQ(rec(0).target_x, 9 * 25);
  EXPECT_EQ(map_triggers[std::size_t(t5)].type, 0);
}

TEST_F(CombatProjectiles, RockPairsStayInTheTableAndTogether) {
  gen::build_projectile_map();
  create_trap_projectiles();
  for (int n = 0; n < projectile_slots; n += 2) {
    EXPECT_EQ(rec(n).kind, resting_shadow) << n;
    EXPECT_EQ(rec(n + 1).kind, armed_rock) << n;
  }
  // A rock fall needs two free records in a row.
  clear_projectiles();
  for (int n = 0; n < projectile_slots; ++n) rec(n).kind = n % 2 == 0 ? 0 : arrow;  // no two in a row
  rec(40).kind = rec(41).kind = 0;
  gen::add_unit(3, 0, 10, 10);
  const int t = gen::add_trigger(2, 2, 40);
  spawn_falling_rocks(t, 3);
  EXPECT_EQ(rec(40).kind, shadow);
  EXPECT_EQ(rec(41).kind, rock);
  EXPECT_EQ(rec(41).heading, rec(40).heading);
  EXPECT_EQ(rec(0).kind, 0);
  rec(40).kind = rec(41).kind = arrow;
  spawn_falling_rocks(t, 3);  // nowhere to go
  for (int n = 0; n < projectile_slots; ++n) EXPECT_NE(rec(n).kind, shadow);
  spawn_falling_rocks(150, 3);
  spawn_falling_rocks(t, 150);
  // A shadow moves the next record only while it is its rock.
  clear_projectiles();
  spawn_falling_rocks(t, 3);
  rec(1).kind = resting_shadow;
  const std::int32_t other_x = rec(1).x;
  update_projectiles();
  EXPECT_NE(rec(0).x, other_x);  // the shadow rolled on alone
  EXPECT_EQ(rec(1).x, other_x);
  // An armed rock in record 0 has no shadow before it: it springs nothing.
  clear_projectiles();
  rec(0) = projectile_record{};
  rec(0).kind = armed_rock;
  rec(0).x = rec(0).y = 250;
  rec(0).cell = cell(10, 10);
  unit(3).moving = 1;
  update_projectiles();
  EXPECT_EQ(rec(0).kind, armed_rock);
}

TEST_F(CombatProjectiles, LevelSevensGunnersAimAtTheDepot) {
  gen::build_map(200, 30);
  level_number = 7;
  gen::add_cannon(150, 20, 2);
  find_level_cannons();
  ASSERT_TRUE(cannon_in_use(0));
  gen::add_unit(50, 1, 150, 22);
  set_cannon_crew(0, 50);
  subtitles_on = 1;
  struct depot_case {
    std::int32_t countdown;
    bool flies;
    std::int32_t aim_low, aim_high;
    bool notice, ends;
  };
  const depot_case cases[] = {
      {-1, true, 2355, 2363, false, false},  // no countdown: the depot's cells
      {21, true, 2355, 2363, false, false}, {20, true, 2364, 2364, true, false},
      {19, true, 2364, 2364, false, false}, {0, false, 2364, 2364, false, true},
  };
  for (const depot_case& c : cases) {
    SCOPED_TRACE(c.countdown);
    clear_projectiles();
    mission_countdown = c.countdown;
    current_message_kind = -1;
    EXPECT_EQ(spawn_projectile(ball, 0, 1), c.flies);
    EXPECT_GE(cannon_aim_cell(0), c.aim_low);
    EXPECT_LE(cannon_aim_cell(0), c.aim_high);
    EXPECT_EQ(current_message_kind == 10, c.notice);
    EXPECT_EQ(mission_end_code != 0, c.ends);
    if (c.flies) {
      EXPECT_EQ(rec(0).target_x, cannon_aim_cell(0) % 200 * 25);
    }
  }
  EXPECT_STREQ(message_title, res::find_string(20021));
}

TEST_F(CombatProjectiles, HostileRecords) {
  gen::add_unit(3, 0, 10, 10).moving = 1;
  const projectile_record hostile[] = {
      {50, {}, 0, 0, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0, 5, 0, cell(4, 4), 0, 1, {}},            // no such kind
      {arrow, {}, 500, 100, 100, 100, 100, 100, 99, 0, 0, 0, 0, 0, 5, 0, cell(4, 4), 0, 1, {}},    // no heading
      {arrow, {}, 900, 100, 100, 100, 100, 100, 12, 0, 0, 2, 0, 0, 255, 0, cell(4, 4), 0, 1, {}},  // a huge cut
      {knife, {}, 100, 100, 100, 100, 100, 100, 0, 0, 0, 150, 200, 0, 5, 0, -7, 0, 1, {}},         // off the map
      {dynamite,   {}, INT32_MAX, INT32_MIN, INT32_MAX - 5, INT32_MIN + 5, 0, 0, 11, 1, 0, 199, 9, 0, 10, 0,
       cell(1, 1), 0,  1,         {}},
      {shadow, {}, 500, 500, 250, 250, 0, 0, 12, 0, 0, -300, 77, 9, 200, 0, cell(10, 10), 0, 0, {}},
      {armed_rock, {}, 0, 0, 250, 250, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, cell(10, 10), 0, 0, {}},  // no resting shadow
      {rock, {}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32767, 4, 1, 5, 0, cell(2, 2), 0, 0, {}},  // a rock without its shadow
  };
  for (std::size_t i = 0; i < std::size(hostile); ++i) rec(int(i)) = hostile[i];
  occupancy_plane[cell(12, 12)] = 250;  // names no unit
  update_projectiles();
  EXPECT_EQ(rec(0).kind, 0);
  EXPECT_EQ(rec(1).x, 100);       // no step for a heading no step has...
  EXPECT_EQ(rec(1).heading, 12);  // ...until it turns toward its target
  EXPECT_EQ(rec(3).kind, 0);
  EXPECT_EQ(rec(7).kind, 0);
  for (int step = 0; step < 100; ++step) update_projectiles();
  EXPECT_EQ(rec(2).x, 900);  // 15 a step (a cut of 10), and there
  EXPECT_NE(rec(4).kind, dynamite);
  EXPECT_EQ(rec(5).kind, finished);  // the shadow rolled alone to its end
  EXPECT_EQ(rec(6).kind, armed_rock);
}

}  // namespace
