// Records from files and peers that name no unit, no cell or no region:
// the AI treats them as nobody and nowhere, reads nothing outside its
// tables and planes, and goes on.
#include "ai_fixture.h"
#include "combat/ai_support.h"
#include "combat/character_ai.h"
#include "combat/scripted_roles.h"
#include "combat/tactics.h"
#include "combat/target_search.h"

namespace {

using AiHostile = AiTest;

TEST_F(AiHostile, SlotsThatNameNobody) {
  struct {
    const char* name;
    void (*set)(unit_record& u);
  } cases[] = {
      {"engaged on slot 250", [](unit_record& u) { u.needs_update = 2, u.target_unit = 250, u.action = 3; }},
      {"led by slot 200", [](unit_record& u) { u.side = 3, u.ai_mode = 1, u.leader_slot = 200; }},
      {"guarding slot 200", [](unit_record& u) { u.task = 3, u.npc_state = 200; }},
      {"raiding party slot 9", [](unit_record& u) { u.task = 8, unit_side_records[60].raid_quarry = 9; }},
      {"raiding party slot 255", [](unit_record& u) { u.task = 8, unit_side_records[60].raid_quarry = 255; }},
      {"provoked by 201", [](unit_record& u) { u.task = 52, u.alert = 2, u.alert2 = 201, u.ambush_wait = 1; }},
      {"ambush answering 201", [](unit_record& u) { u.skill_active[13] = 1, u.alert = 1, u.alert2 = 201; }},
      {"a boat number of 30", [](unit_record& u) { u.boat_plus_one = 30, u.pointer_flag = 1; }},
      {"patrol point 200 of 255", [](unit_record& u) { u.task = 2, u.patrol_index = 200, u.patrol_state = 255; }},
      {"building byte 200", [](unit_record& u) { u.task = 4, u.building = -56; }},
      {"messenger of building 200", [](unit_record& u) { u.task = 56, u.building = -56; }},
      {"joiner of building 200", [](unit_record& u) { u.task = 53, u.building = -56; }},
      {"centre cell -5", [](unit_record& u) { u.cell = -5, u.order_code = 10; }},
      {"centre cell far beyond", [](unit_record& u) { u.cell = 1 << 30, u.task = 7; }},
      {"target cell beyond the planes", [](unit_record& u) { u.target_cell = 1 << 30; }},
      {"experience -10, timer -100", [](unit_record& u) { u.experience = -10, u.action_timer = 156; }},
      {"facing 200", [](unit_record& u) { u.facing = 200; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gen::fill_region(18, 13, 22, 17, 0);
    person(0, 0, 20, 20).building = -56;
    unit_record& u = person(60, 1, 20, 15);
    u.action_timer = 61;
    c.set(u);
    for (int i = 0; i < 4; ++i) {
      occupy();
      occupancy_plane[cell(21, 15)] = 200;  // a byte naming no unit beside it
      update_character_ai();
      run_task_decision(60);
    }
    EXPECT_LT(u.patrol_index, 5);
  }
}

TEST_F(AiHostile, NamedNobodyMeansNothingHappens) {
  // A led ally whose leader is no unit goes nowhere.
  unit_record& led = person(10, 3, 10, 10);
  led.ai_mode = 1;
  led.leader_slot = 200;
  update_character_ai();
  EXPECT_TRUE(goals_of(10).empty());
  // A raider whose quarry is no party slot stays.
  unit_record& raider = person(60, 1, 20, 15);
  raider.task = 8;
  unit_side_records[60].raid_quarry = 9;
  person(9, 0, 30, 20);
  run_task_decision(60);
  EXPECT_TRUE(goals_of(60).empty());
  // Provoked by nobody: the alert is cleared, the ambusher keeps still.
  raider.task = 52;
  raider.alert = 2;
  raider.alert2 = 201;
  raider.ambush_wait = 1;
  run_task_decision(60);
  EXPECT_EQ(raider.alert, 0);
  EXPECT_EQ(raider.ambush_wait, 1);
  EXPECT_EQ(raider.task, 52);
  // A boat number past the boats: not aboard, so it decides.
  unit_record& sailor = person(61, 1, 30, 5);
  sailor.boat_plus_one = 30;
  sailor.pointer_flag = 1;
  sailor.action_timer = 61;
  update_character_ai();
  EXPECT_EQ(sailor.action_timer, 100);
  // A region byte past the 40 regions is no region: no pair to hunt.
  unit_record& hunter = person(62, 1, 5, 5);
  hunter.task = 4;
  hunter.building = -56;
  person(3, 0, 6, 6).building = -56;
  run_task_decision(62);
  EXPECT_EQ(hunter.task, 4);
  EXPECT_EQ(hunter.action, 0);
}

TEST_F(AiHostile, CellsOffTheMap) {
  unit_record& u = person(60, 1, 20, 15);
  for (std::int32_t c : {-5, -1, W * H, 1 << 30}) {
    SCOPED_TRACE(c);
    u.cell = c;
    planned_paths().clear();
    EXPECT_EQ(fall_back(60), 0);
    EXPECT_EQ(find_adjacent_own_unit(60), 0);
    EXPECT_EQ(find_adjacent_enemy_unit(60), 0);
    person(1, 0, 22, 15).cell = c;
    EXPECT_EQ(flank_cell(60, 1, 2), 0);
    EXPECT_EQ(call_flanker(60, 1), 0);
    EXPECT_TRUE(goals_of(60).empty());
  }
  // Re-planning to a target cell that is no map cell plans to its own cell.
  u.cell = cell(20, 15);
  u.target_cell = 1 << 30;
  planned_paths().clear();
  replan_to_target_cell(60);
  EXPECT_EQ(goals_of(60), (std::vector<std::int32_t>{cell(20, 15)}));
}

TEST_F(AiHostile, SignedBytes) {
  // Experience -10 (the byte 246): the timer must fall below it, past the wrap.
  unit_record& u = person(60, 1, 20, 15);
  u.experience = -10;
  int steps = 0;
  do {
    occupy();
    update_character_ai();
    ++steps;
  } while (u.action_timer != 100 && steps < 200);
  EXPECT_EQ(steps, 56);  // 100 - 2 x 56 = -12
  // Morale 200 is -56: it routs unless its experience holds it.
  u.morale = 200;
  u.experience = 99;
  occupy();
  update_character_ai();
  EXPECT_NE(u.action, 9);
}

}  // namespace
