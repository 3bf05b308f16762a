// The character AI step: when units decide, what pauses it, units away,
// enemies leaving at their target cell, patrols, rout, the "Avec Moi" ring,
// the heroes' branches, allies, capture, and the network and tutorial gates.
#include <algorithm>

#include "ai_fixture.h"
#include "combat/character_ai.h"
#include "missions/tutorial_state.h"
#include "view/animation_clocks.h"
#include "view/view_state.h"
#include "world/settings.h"

namespace {

class AiStep : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    subtitles_on = 1;  // spoken notices also written in the message window
  }
  void TearDown() override {
    subtitles_on = 0;
    AiTest::TearDown();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      calls.clear();
      occupy();
      update_character_ai();
    }
  }
  // The steps (from 1) after which the unit had decided, its timer full.
  std::vector<int> decisions(unit_record& u, int steps) {
    std::vector<int> out;
    for (int i = 1; i <= steps; ++i) {
      step();
      if (u.action_timer == 100) out.push_back(i);
    }
    return out;
  }
};

TEST_F(AiStep, TheActionTimerDecidesByExperience) {
  struct {
    int experience;
    std::vector<int> steps;
  } cases[] = {{0, {51, 102}}, {60, {21, 42, 63, 84, 105}}, {90, {6, 12, 18}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.experience);
    for (int side : {0, 1}) {
      SetUp();
      unit_record& u = person(side == 0 ? 0 : 60, side, 20, 15);
      u.roster_id = side == 0 ? 3 : 43;  // a hero, an enemy
      u.experience = std::int8_t(c.experience);
      std::vector<int> got = decisions(u, int(c.steps.back()));
      EXPECT_EQ(got, c.steps) << "side " << side;
    }
  }
}

TEST_F(AiStep, APausedGameLeavesEveryUnitAlone) {
  unit_record& away = person(3, 0, 5, 5);
  away.status = 1;
  away.action = 13;
  away.anim_counter = 99;
  unit_record& e = person(60, 1, 20, 15);
  e.action_timer = 61;
  game_paused = 1;
  step(5);
  EXPECT_EQ(away.anim_counter, 99);
  EXPECT_EQ(e.action_timer, 61);
  EXPECT_EQ(called("update_character_ai"), 1);
  // Running, the unit away comes back after its count passes 100.
  game_paused = 0;
  step();
  EXPECT_EQ(away.status, 1);
  EXPECT_EQ(away.anim_counter, 100);
  step();
  EXPECT_EQ(away.status, 0);
  EXPECT_EQ(away.action, 0);
  EXPECT_EQ(away.anim_counter, 0);
}

TEST_F(AiStep, TaskZeroEnemiesLeaveAtTheirTargetCell) {
  struct {
    int level;
    bool decides, leaves, counted_each_step;
  } cases[] = {{7, false, false, false}, {15, false, false, false}, {16, false, false, false},
               {1, false, false, true},  {24, false, false, true},  {5, false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SetUp();
    level_number = c.level;
    unit_record& e = person(60, 1, 20, 15);
    e.task = 0;
    e.target_cell = e.cell;
    e.draw_state = 1;
    level_counter_3 = 2;
    level_counter_6 = 5;
    level_goal_counter = 10;
    step(3);
    EXPECT_EQ(e.status, c.leaves ? 1 : 0);
    EXPECT_EQ(e.action_timer, 100);  // no decision meanwhile
    EXPECT_EQ(level_counter_6, c.leaves ? 4 : 5);
    EXPECT_EQ(level_counter_3, c.counted_each_step ? 0 : 2);  // stops at 0
    EXPECT_EQ(level_goal_counter, c.leaves ? 9 : c.counted_each_step ? 7 : 10);
    if (c.leaves) {
      EXPECT_EQ(e.draw_state, 0);
      EXPECT_GE(visibility_plane[e.cell_tl], 71);  // its cells redrawn
    }
  }
  // Away from its target cell it decides as any other.
  SetUp();
  unit_record& e = person(60, 1, 20, 15);
  e.task = 0;
  e.target_cell = cell(30, 15);
  e.action_timer = 60;
  step();
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.action_timer, 100);
}

TEST_F(AiStep, Level28StopsAtItsEscort) {
  level_number = 28;
  person(4, 0, 5, 5).task = 53;
  unit_record& escort = person(50, 1, 20, 19);  // cell 780 of the 40-column map
  escort.task = 0;
  escort.ai_mode = 1;
  unit_record& later = person(60, 1, 30, 5);
  later.action_timer = 61;
  step();
  EXPECT_EQ(later.action_timer, 61);  // the whole step ended at the escort
  EXPECT_EQ(unit_table[4].health, 0);
  EXPECT_EQ(called("end_mission(8)"), 1);
  // Away from cell 780 it only ends the step.
  SetUp();
  level_number = 28;
  person(4, 0, 5, 5).task = 53;
  unit_record& e2 = person(50, 1, 21, 19);
  e2.task = 0;
  e2.ai_mode = 2;
  step();
  EXPECT_EQ(unit_table[4].health, 100);
  EXPECT_EQ(called("end_mission(8)"), 0);
}

TEST_F(AiStep, PatrolsWalkTheirPoints) {
  struct {
    const char* name;
    int side, count;
    std::vector<int> indices;
  } cases[] = {
      {"enemy of 3", 1, 3, {1, 2, 0, 1}},         {"ally to point 3", 3, 3, {1, 2, 3, 0, 1}},
      {"enemy of 255", 1, 255, {1, 2, 3, 4, 0}},  {"enemy of 0", 1, 0, {0, 0}},
      {"ally to point 9", 3, 9, {1, 2, 3, 4, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    unit_record& u = person(c.side == 1 ? 60 : 10, c.side, 20, 15);
    u.task = 2;
    u.patrol_state = std::uint8_t(c.count);
    for (int k = 0; k < 5; ++k) u.patrol_points[k].cell = cell(5 + k, 5);
    u.target_cell = u.cell;  // standing on its point
    std::vector<int> got;
    for (std::size_t i = 0; i < c.indices.size(); ++i) {
      step();
      got.push_back(u.patrol_index);
      EXPECT_EQ(u.target_cell, cell(5 + u.patrol_index, 5));
      u.cell = u.target_cell;  // arrives
    }
    EXPECT_EQ(got, c.indices);
  }
}

// A guard on his rounds whose next point another unit holds has come to it
// once his walk has ended beside it (at rest, within two cells, where a walk
// stops short of a held goal): he makes for the point after it. Not from
// farther, nor while he still walks, nor beside a point nobody holds.
TEST_F(AiStep, AGuardGoesOnFromBesideAPointAnotherHolds) {
  struct {
    const char* name;
    int off;  // columns west of the point
    bool walking, held, next;
  } cases[] = {
      {"beside the held point", 1, false, true, true},         {"two cells from it", 2, false, true, true},
      {"three cells from it", 3, false, true, false},          {"beside it, still walking", 1, true, true, false},
      {"beside a point nobody holds", 1, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    unit_record& g = person(60, 1, 20 - c.off, 5);
    g.task = 2;
    g.patrol_state = 3;
    g.patrol_points[0].cell = cell(10, 5);
    g.patrol_points[1].cell = cell(20, 5);
    g.patrol_points[2].cell = cell(20, 15);
    g.patrol_index = 1;
    g.target_cell = cell(20, 5);
    g.moving = c.walking ? 1 : 0;
    if (c.held) person(61, 1, 20, 5);
    step();
    EXPECT_EQ(g.patrol_index, c.next ? 2 : 1);
    EXPECT_EQ(g.target_cell, c.next ? cell(20, 15) : cell(20, 5));
  }
}

// The same guard walking his rounds, a soldier standing on his second
// point: he stops beside the soldier and goes on round, lap after lap,
// never left standing.
TEST_F(AiStep, AGuardWhosePointASoldierHoldsKeepsToHisRounds) {
  unit_record& g = person(60, 1, 10, 5);
  g.task = 2;
  g.experience = 90;
  g.patrol_state = 3;
  g.patrol_points[0].cell = cell(10, 5);
  g.patrol_points[1].cell = cell(20, 5);
  g.patrol_points[2].cell = cell(20, 15);
  g.target_cell = cell(10, 5);
  unit_record& soldier = person(61, 1, 20, 5);
  soldier.target_cell = soldier.cell;
  int laps = 0;
  bool away = true;
  for (int i = 0; i < 3000; ++i) {
    update_world();
    update_character_ai();
    const bool third = g.cell == cell(20, 15);
    if (third && away) ++laps;
    away = !third;
  }
  EXPECT_GE(laps, 3);
  EXPECT_EQ(soldier.cell, cell(20, 5));
}

TEST_F(AiStep, Rout) {
  // Experience 99 never routs.
  unit_record& veteran = person(60, 1, 20, 15);
  veteran.morale = 0;
  veteran.experience = 99;
  step(200);
  EXPECT_NE(veteran.action, 9);
  // Morale 40 and experience 30: soon gone, toward the top row.
  SetUp();
  unit_record& e = person(60, 1, 20, 15);
  unit_record& comrade = person(61, 1, 30, 15);
  unit_record& hero = person(0, 0, 5, 20);
  unit_record& ally = person(10, 3, 5, 25);
  unit_record& bear = person(120, 2, 30, 25, 19);
  unit_record& low = person(62, 1, 30, 20);
  low.morale = 0;
  low.experience = 99;
  e.morale = 40;
  e.experience = 30;
  e.selected = 1;
  int steps = 0;
  while (e.action != 9 && steps < 100) step(), ++steps;
  ASSERT_EQ(e.action, 9);
  EXPECT_EQ(e.is_object, 1);
  EXPECT_EQ(e.selected, 0);
  EXPECT_EQ(e.task, 0);
  ASSERT_FALSE(goals_of(60).empty());
  EXPECT_GE(goals_of(60).back(), 1);  // a cell of the top row
  EXPECT_LT(goals_of(60).back(), W);
  // Its side loses heart, itself included; the others do not; 0 stays 0.
  EXPECT_EQ(e.morale, 39);
  EXPECT_EQ(comrade.morale, 99);
  EXPECT_EQ(low.morale, 0);
  EXPECT_EQ(hero.morale, 100);
  EXPECT_EQ(ally.morale, 100);
  EXPECT_EQ(bear.morale, 100);
  // Routed, it is left alone.
  const auto timer = e.action_timer;
  step(3);
  EXPECT_EQ(e.action_timer, timer);
  // An own soldier's rout is told by name and costs everybody but the
  // enemies.
  SetUp();
  unit_record& mine = person(3, 0, 20, 15);
  std::strcpy(mine.name, "Jean Dupont");
  mine.morale = 10;
  mine.experience = 0;
  unit_record& hero2 = person(0, 0, 5, 20);
  unit_record& ally2 = person(10, 3, 5, 25);
  unit_record& bear2 = person(120, 2, 30, 25, 19);
  unit_record& enemy2 = person(60, 1, 30, 5);
  steps = 0;
  while (mine.action != 9 && steps < 100) step(), ++steps;
  ASSERT_EQ(mine.action, 9);
  EXPECT_NE(std::string(message_text).find("Jean Dupont a paniqu"), std::string::npos) << message_text;
  EXPECT_EQ(hero2.morale, 99);
  EXPECT_EQ(ally2.morale, 99);
  EXPECT_EQ(bear2.morale, 99);
  EXPECT_EQ(enemy2.morale, 100);
}

TEST_F(AiStep, WithMeTakesTheRingRoundTheLeaderInTurn) {
  person(0, 0, 10, 10).roster_id = 3;
  for (int s : {1, 2, 3}) {
    unit_record& u = person(s, 0, 20 + s, 20);
    u.order_code = 10;
    u.action = 0;
  }
  step();  // ring entries 0, 1 and 2: north-west, north, north-east
  EXPECT_EQ(goals_of(1), (std::vector<std::int32_t>{cell(9, 9)}));
  EXPECT_EQ(goals_of(2), (std::vector<std::int32_t>{cell(10, 9)}));
  EXPECT_EQ(goals_of(3), (std::vector<std::int32_t>{cell(11, 9)}));
  // A blocked entry is passed over.
  planned_paths().clear();
  for (int s : {1, 2, 3}) unit_table[std::size_t(s)].action = 0;
  gen::set_tile(9, 9, gen::wall_tile);
  step();
  EXPECT_EQ(goals_of(1), (std::vector<std::int32_t>{cell(10, 9)}));
  EXPECT_EQ(goals_of(2), (std::vector<std::int32_t>{cell(11, 9)}));
  EXPECT_EQ(goals_of(3), (std::vector<std::int32_t>{cell(11, 10)}));
  // The ring is free again in the next step.
  planned_paths().clear();
  for (int s : {1, 2, 3}) unit_table[std::size_t(s)].action = 0;
  step();
  EXPECT_EQ(goals_of(1), (std::vector<std::int32_t>{cell(10, 9)}));
  // Nothing free: the unit stays where it is.
  planned_paths().clear();
  gen::fill_tiles(8, 8, 12, 12, gen::wall_tile);
  gen::set_tile(10, 10, gen::grass_tile);
  for (int s : {1, 2, 3}) unit_table[std::size_t(s)].action = 0;
  step();
  EXPECT_TRUE(goals_of(1).empty());
}

TEST_F(AiStep, HeroBranches) {
  // The pick-up beside it: nothing to pick up, the timer is full again and
  // the AI step ends there this once.
  unit_record& hero = person(0, 0, 10, 10);
  hero.roster_id = 3;
  hero.experience = 50;
  hero.action_timer = 51;
  hero.order_code = 13;
  unit_record& later = person(60, 1, 30, 5);
  later.action_timer = 100;
  step();
  EXPECT_EQ(hero.action_timer, 100);
  EXPECT_EQ(hero.order_code, 13);
  EXPECT_EQ(later.action_timer, 100);
  step();
  EXPECT_EQ(later.action_timer, 98);  // the next step reaches it
  // Something to pick up: done, the order and the fort walk cleared.
  hero.action_timer = 51;
  unit_side_records[0].pickup_actions[0] = 14;
  unit_side_records[0].pickup_cells[0] = std::int16_t(cell(11, 10));
  unit_side_records[0].fort_bound = 1;
  step();
  EXPECT_EQ(hero.order_code, 0);
  EXPECT_EQ(unit_side_records[0].fort_bound, 0);
  // Hunting, an idle hero looks round by four facings; its skills charge.
  SetUp();
  unit_record& hunter = person(0, 0, 10, 10);
  hunter.roster_id = 3;
  hunter.order_code = 9;
  hunter.facing = 14;
  hunter.action_timer = 61;
  step();
  EXPECT_EQ(hunter.facing, 2);
  EXPECT_EQ(called("recharge_skills(0,0)"), 1);
  // Swimming, the swim skill charges every third step as well.
  hunter.skill_active[10] = 2;
  int swims = 0;
  for (int i = 0; i < 9; ++i) {
    phase9_counter = std::uint8_t(i);
    step();
    swims += called("recharge_skills(0,1)");
  }
  EXPECT_EQ(swims, 3);
  // In ambush it answers its attacker when it decides.
  SetUp();
  unit_record& waiting = person(0, 0, 10, 10);
  waiting.roster_id = 3;
  waiting.skill_active[13] = 1;
  waiting.under_roof[0] = 1;
  waiting.action_timer = 61;
  waiting.alert = 1;
  waiting.alert2 = 60;
  unit_record& attacker = person(60, 1, 14, 10);
  attacker.target_unit = 0;
  attacker.action = 3;
  step();
  EXPECT_EQ(waiting.target_unit, 60);
  EXPECT_EQ(waiting.action, 4);
}

TEST_F(AiStep, Allies) {
  // Led: toward its leader every step.
  person(0, 0, 5, 5);
  unit_record& led = person(10, 3, 12, 12);
  led.ai_mode = 1;
  led.leader_slot = 0;
  step(2);
  EXPECT_EQ(goals_of(10), (std::vector<std::int32_t>{cell(5, 5), cell(5, 5)}));
  // An enemy next to it, and it standing: it approaches.
  SetUp();
  unit_record& ally = person(10, 3, 12, 12);
  person(60, 1, 13, 13);
  step();
  EXPECT_EQ(ally.action, 4);
  EXPECT_EQ(ally.target_unit, 60);
  // Task 52: the nearest enemy in range.
  SetUp();
  unit_record& fighter = person(10, 3, 12, 12);
  fighter.task = 52;
  fighter.action_timer = 61;
  person(60, 1, 15, 12);
  person(61, 1, 14, 13);
  step();
  EXPECT_EQ(fighter.action, 3);
  EXPECT_EQ(fighter.target_unit, 61);
  // A messenger walks to the first present own unit; with none, it stays
  // and takes task 55.
  SetUp();
  unit_record& messenger = person(10, 3, 12, 12);
  messenger.task = 56;
  messenger.action_timer = 61;
  person(2, 0, 30, 20);
  person(1, 0, 30, 22).status = 1;
  step();
  EXPECT_EQ(goals_of(10), (std::vector<std::int32_t>{cell(30, 20)}));
  unit_table[2].status = 1;
  messenger.action_timer = 61;
  step();
  EXPECT_EQ(goals_of(10).back(), cell(12, 12));
  EXPECT_EQ(messenger.task, 55);
}

TEST_F(AiStep, ASurrenderingEnemyIsCapturedByTheFirstNeighbour) {
  unit_record& e = person(60, 1, 12, 12);
  e.ai_mode = 2;
  e.skill_active[3] = 1;
  e.dest_x = e.step_x = 400;
  e.action = 3;
  unit_record& finder = person(2, 0, 13, 12);
  step();
  EXPECT_EQ(e.side, 3);
  EXPECT_EQ(e.ai_mode, 1);
  EXPECT_EQ(e.leader_slot, 2);
  EXPECT_EQ(e.selected, 1);
  EXPECT_EQ(e.action, 0);
  EXPECT_EQ(e.skill_active[3], 0);
  EXPECT_EQ(e.dest_x, 12 * 25);
  EXPECT_EQ(e.step_x, 12 * 25);
  EXPECT_EQ(finder.leader_slot, 60);
  EXPECT_EQ(finder.ai_mode, 3);
  EXPECT_NE(std::string(message_text).find("captur"), std::string::npos);
  // In contact it keeps fighting until someone stands by it.
  SetUp();
  unit_record& fighting = person(60, 1, 12, 12);
  fighting.ai_mode = 2;
  fighting.action = 3;
  fighting.task_flag = 1;
  step();
  EXPECT_EQ(fighting.action, 3);
  EXPECT_EQ(fighting.side, 1);
}

TEST_F(AiStep, GatesOfTheNetworkTheTutorialAndTheWater) {
  struct {
    const char* name;
    void (*set)();
    bool decides;
  } cases[] = {
      {"single play", [] {}, true},
      {"network game", [] { network_mode = 2; }, false},
      {"tutorial before step 19", [] { tutorial_mode = 1, tutorial_step = 18; }, false},
      {"tutorial from step 19", [] { tutorial_mode = 1, tutorial_step = 19; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.set();
    unit_record& e = person(60, 1, 20, 15);
    unit_record& a = person(10, 3, 25, 15);
    e.action_timer = a.action_timer = 61;
    step();
    EXPECT_EQ(e.action_timer, c.decides ? 100 : 61);
    EXPECT_EQ(a.action_timer, c.decides ? 100 : 61);
  }
  // Holding, hidden or crewing a boat: no decision.
  SetUp();
  unit_record& holding = person(60, 1, 20, 15);
  holding.companion_state = 5;
  unit_record& hidden = person(61, 1, 22, 15);
  hidden.hidden = 1;
  unit_record& crew = person(62, 1, 24, 15);
  crew.boat_plus_one = 2;
  crew.pointer_flag = 1;
  for (unit_record* u : {&holding, &hidden, &crew}) u->action_timer = 61;
  step();
  for (unit_record* u : {&holding, &hidden, &crew}) EXPECT_EQ(u->action_timer, 61);
  // A unit bound for a boat tries to board each step; a negative byte never.
  holding.boat = 3;
  hidden.hidden = 0;
  step();
  EXPECT_EQ(called("board_boat(60)"), 1);
  EXPECT_EQ(called("board_boat(61)"), 0);
}

}  // namespace
