// What a unit of the player's side does about the units it sees: the first
// sighting, fire at will and the reasons it holds fire, charging, flanking,
// hunting, items, the level rules, the wild bear's watch, bodies, buildings
// and the speech message of another player's unit.
#include <algorithm>

#include "ai_fixture.h"
#include "combat/unit_orders.h"
#include "combat/unit_update.h"
#include "combat/sight_fog.h"
#include "sound/speech_lines.h"
#include "ui/game_input.h"

namespace {

class Spotting : public AiTest {
 protected:
  void SetUp() override {
    AiTest::SetUp();
    viewer = &gen::add_unit(0, 0, 10, 10);
    viewer->fire_at_will = 1;
    viewer->facing = 0;
    viewer->weapon_kind = 4;  // a musket: 7 cells
    enemy = &gen::add_unit(60, 1, 10, 13);
  }
  unit_record* viewer = nullptr;
  unit_record* enemy = nullptr;
};

TEST_F(Spotting, FireAtWillEngagesAnEnemyInRange) {
  look(0);
  EXPECT_EQ(viewer->target_unit, 60);
  EXPECT_EQ(viewer->action, 3);
  EXPECT_TRUE(seen(10, 13));
  EXPECT_EQ(viewer->side_mark, 1);
}

// A soldier attacks a member standing with fire at will. Within the
// member's musket's seven cells and in his sight (ten cells ahead and to
// the sides, two behind) the member answers him. One who shoots him from
// behind, or from beyond seven cells (a bow reaches eight), he does not see
// or cannot reach, and is not answered: a hit does not turn a man, only
// what he sees does. Turned toward him (as a right click on the ground
// turns the selection), he answers.
TEST_F(Spotting, AMemberShotFromWithinHisRangeAndSightAnswers) {
  struct {
    const char* name;
    int dx, dy;
    bool answers;
  } cases[] = {
      {"ahead", 5, 0, true},    {"ahead to the side", 5, -4, true},   {"at the side", 1, -6, true},
      {"behind", -5, 0, false}, {"behind to the side", -4, 3, false}, {"ahead, beyond seven cells", 7, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& member = person(0, 0, 15, 15);
    member.task = 99;
    member.fire_at_will = 1;
    member.facing = 12;  // east
    member.health = member.max_health = 30000;
    unit_record& soldier = person(60, 1, 15 + c.dx, 15 + c.dy);
    soldier.health = soldier.max_health = 30000;
    if (c.dx == 7) soldier.weapon_kind = 5;  // a bow: eight cells
    unit_count = people_count = 61;
    occupy();
    pointer_cell = member.cell;
    set_unit_target(0, 3, 60);
    const auto answered = [&] {
      for (int i = 0; i < 120; ++i) {
        update_units();
        update_world();
        if (member.action == 3 && member.target_unit == 60) return true;
      }
      return false;
    };
    EXPECT_EQ(answered(), c.answers);
    if (c.answers) continue;
    EXPECT_EQ(soldier.action, 3);  // at him all along
    EXPECT_EQ(soldier.target_unit, 0);
    if (c.dx == 7) continue;
    member.facing = 4;  // turned toward him
    EXPECT_TRUE(answered());
  }
}

TEST_F(Spotting, EachReasonToHoldFireStillMarksTheCell) {
  struct {
    const char* name;
    void (*change)(unit_record& v, unit_record& t);
  } cases[] = {
      {"no standing order", [](unit_record& v, unit_record&) { v.fire_at_will = 0; }},
      {"viewer busy", [](unit_record& v, unit_record&) { v.action = 2; }},
      {"viewer still walking", [](unit_record& v, unit_record&) { v.step_x += 25; }},
      {"viewer in deer skin", [](unit_record& v, unit_record&) { v.skill_active[14] = 1; }},
      {"viewer in beaver skin", [](unit_record& v, unit_record&) { v.skill_active[15] = 1; }},
      {"viewer speaks the dialect", [](unit_record& v, unit_record&) { v.skill_active[6] = 1; }},
      {"viewer camouflaged", [](unit_record& v, unit_record&) { v.skill_active[3] = 1; }},
      {"target in deer skin", [](unit_record&, unit_record& t) { t.skill_active[14] = 1; }},
      {"target camouflaged", [](unit_record&, unit_record& t) { t.skill_active[3] = 1; }},
      {"target hunts its pair", [](unit_record&, unit_record& t) { t.task = 4; }},
      {"target holds a safe-conduct", [](unit_record&, unit_record& t) { t.order_flag = 1; }},
      {"viewer offers a parley", [](unit_record& v, unit_record&) { v.status_icon = 1; }},
      {"target offers a parley", [](unit_record&, unit_record& t) { t.status_icon = 1; }},
      {"target led or surrendering", [](unit_record&, unit_record& t) { t.ai_mode = 2; }},
      {"target crews a boat", [](unit_record&, unit_record& t) { t.boat_plus_one = 1, t.pointer_flag = 1; }},
      {"target behind a door", [](unit_record&, unit_record& t) { t.hidden_inside = 1; }},
      {"target on the border",
       [](unit_record& v, unit_record& t) {
         v.x = v.dest_x = v.step_x = 50;
         t.x = t.dest_x = t.step_x = 0;
       }},
      {"viewer in a building", [](unit_record& v, unit_record&) { v.inside_state = 2; }},
      {"viewer flanking", [](unit_record& v, unit_record&) { v.order_code = 52; }},
      {"viewer is a body", [](unit_record& v, unit_record&) { v.status = 2, v.stepped = 90; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.change(*viewer, *enemy);
    set_unit_cells(*viewer);
    set_unit_cells(*enemy);
    look(0);
    EXPECT_EQ(viewer->target_unit, no_unit);
    EXPECT_NE(viewer->action, 3);
    EXPECT_TRUE(seen(enemy->cell % W, enemy->cell / W));
  }
}

TEST_F(Spotting, AHoldingEnemyIsNeitherAnnouncedNorEngaged) {
  enemy->companion_state = 5;
  look(0);
  EXPECT_EQ(viewer->side_mark, 0);
  EXPECT_EQ(viewer->target_unit, no_unit);
  EXPECT_EQ(called("play_unit_line(0,f)"), 0);
  EXPECT_TRUE(seen(10, 13));
}

TEST_F(Spotting, TheFirstSightingIsSpokenOnce) {
  viewer->fire_at_will = 0;
  look(0);
  look(0);
  EXPECT_EQ(called("play_unit_line(0,f)"), 1);
  EXPECT_TRUE(sent_messages().empty());
}

TEST_F(Spotting, AnotherPlayersViewerSpeaksOnItsOwnersMachine) {
  network_mode = 2;
  viewer->fire_at_will = 0;
  viewer->owner = 1;  // this machine plays slot 0
  look(0);
  EXPECT_EQ(called("play_unit_line(0,f)"), 0);
  ASSERT_EQ(sent_messages().size(), 1u);
  EXPECT_EQ(sent_messages()[0].type, 134u);
  EXPECT_EQ(sent_messages()[0].destination, 254);
  EXPECT_EQ(sent_messages()[0].words(), (std::vector<int>{0, 5, 0}));
  // Our own player's unit speaks here and sends nothing.
  sent_messages().clear();
  gen::add_unit(1, 0, 12, 10).facing = 0;
  look(1);
  EXPECT_EQ(called("play_unit_line(1,f)"), 1);
  EXPECT_TRUE(sent_messages().empty());
}

TEST_F(Spotting, StandingOrdersOnSight) {
  // Charge: the viewer approaches.
  viewer->fire_at_will = 0;
  viewer->order_code = 4;
  look(0);
  EXPECT_EQ(viewer->target_unit, 60);
  EXPECT_EQ(viewer->action, 4);
  // From behind: it walks to a flanking cell and keeps that order.
  SetUp();
  viewer->fire_at_will = 0;
  viewer->order_code = 11;
  look(0);
  EXPECT_EQ(viewer->target_unit, 60);
  EXPECT_EQ(viewer->order_code, 52);
  // Hunt: an animal in sight is shot at; an enemy is not engaged.
  SetUp();
  viewer->fire_at_will = 0;
  viewer->order_code = 9;
  enemy->status = 1;
  gen::add_unit(120, 2, 11, 12, 21);
  look(0);
  EXPECT_EQ(viewer->target_unit, 120);
  EXPECT_EQ(viewer->action, 3);
}

TEST_F(Spotting, FlankingNeedsRoomOnTheMap) {
  viewer->fire_at_will = 0;
  viewer->order_code = 11;
  // The viewer stands above the enemy: the flank lies 10 across and 3
  // down, in the map's last inner rows.
  enemy->y = enemy->dest_y = enemy->step_y = 25 * 25;
  set_unit_cells(*enemy);
  viewer->y = viewer->dest_y = viewer->step_y = 25 * 23;
  set_unit_cells(*viewer);
  look(0);
  EXPECT_EQ(viewer->order_code, 11);
  EXPECT_EQ(viewer->target_unit, no_unit);
}

TEST_F(Spotting, LevelRules) {
  // Levels 6, 8 and 17: once the party sees an enemy kept out of harm's
  // way, nobody is.
  for (int level : {6, 8, 17, 5}) {
    SCOPED_TRACE(level);
    SetUp();
    level_number = level;
    viewer->fire_at_will = 0;
    enemy->level_flag_b = 1;
    gen::add_unit(70, 1, 30, 25).level_flag_b = 1;
    look(0);
    EXPECT_EQ(unit_table[70].level_flag_b, level == 5 ? 1 : 0);
  }
  // Level 7: a zombie standing still is only seen.
  SetUp();
  level_number = 7;
  enemy->sprite_code = 31;
  enemy->ambush_wait = 1;
  look(0);
  EXPECT_EQ(viewer->side_mark, 0);
  EXPECT_EQ(viewer->target_unit, no_unit);
  EXPECT_TRUE(seen(10, 13));
}

TEST_F(Spotting, AUnitSeenInsideABuildingBetraysTheTraitor) {
  for (int level : {5, 18, 36}) {
    SCOPED_TRACE(level);
    SetUp();
    level_number = level;
    enemy->side = 3;
    enemy->inside_state = 4;
    look(0);
    EXPECT_EQ(building_contact_state, level == 5 ? 2 : 0);
  }
}

TEST_F(Spotting, ThePickUpOrderLooksForItems) {
  enemy->status = 1;
  viewer->order_code = 6;
  gen::set_item(11, 12, 5);
  gen::set_item(9, 12, 300);  // a body: not taken
  look(0);
  EXPECT_FALSE(seen(11, 12));  // it goes for the item instead of marking the cell
  EXPECT_TRUE(seen(9, 12));
  EXPECT_EQ(viewer->action, 2);
  EXPECT_EQ(viewer->target_cell, cell(11, 12));
  // Nothing found: one look in ten turns it round.
  gen::set_item(11, 12, 0);
  int turned = 0;
  for (int i = 0; i < 200; ++i) {
    viewer->facing = 0;
    viewer->action = 0;
    viewer->moving = 0;
    look(0);
    if (viewer->facing == 8) ++turned;
  }
  EXPECT_GT(turned, 5);
  EXPECT_LT(turned, 50);
  viewer->facing = 12;
  for (int i = 0; i < 60 && viewer->facing == 12; ++i) look(0);
  EXPECT_EQ(viewer->facing, 0);  // past 15 it comes back to 0
}

TEST_F(Spotting, TheWildBearGoesForTheFirstUnitWithinThree) {
  struct {
    int dx, dy;
    bool goes;
  } cases[] = {{0, 3, true}, {3, 0, true}, {3, 1, false}, {2, 2, true}, {1, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    gen::build_map(W, H);
    unit_record& bear = gen::add_unit(120, 2, 10, 10, 19);
    bear.task = 2;
    unit_record& walker = gen::add_unit(3, 0, 10 + c.dx, 10 + c.dy);
    walker.firing_step = 7;
    occupy();
    wild_bear_watch(120);
    EXPECT_EQ(bear.target_unit, c.goes ? 3 : no_unit);
    EXPECT_EQ(bear.action, c.goes ? 4 : 0);
    EXPECT_EQ(bear.task, c.goes ? 1 : 2);
    EXPECT_EQ(walker.firing_step, c.goes ? 0 : 7);
    if (c.goes) {
      EXPECT_EQ(bear.target_cell, walker.cell);
    }
  }
  // A bear commander walks by unharmed.
  gen::build_map(W, H);
  gen::add_unit(120, 2, 10, 10, 19).task = 2;
  gen::add_unit(3, 0, 11, 10).skill_state[12] = 1;
  occupy();
  wild_bear_watch(120);
  EXPECT_EQ(unit_table[120].target_unit, no_unit);
}

TEST_F(Spotting, OccupancyNamingNoSlotIsNobody) {
  for (int value : {0, 62, 150, 200, 255}) {
    SCOPED_TRACE(value);
    SetUp();
    enemy->status = 1;
    occupy();
    occupancy_plane[cell(10, 12)] = std::uint8_t(value);
    clear_seen();
    scan_for_enemies(0);
    EXPECT_TRUE(seen(10, 12));
    EXPECT_EQ(viewer->target_unit, no_unit);
  }
}

TEST_F(Spotting, SpeechMessageFromAPeer) {
  network_mode = 2;
  own_machine_index = 1;
  player_sides[1][0] = 1;  // this machine plays slot 1
  viewer->owner = 1;
  enemy->owner = 1;
  gen::add_unit(120, 2, 30, 20, 19).owner = 1;
  auto words = [](std::initializer_list<int> w) {
    std::vector<std::uint8_t> p;
    for (int v : w) p.push_back(std::uint8_t(v)), p.push_back(std::uint8_t(v >> 8));
    return p;
  };
  struct {
    const char* name;
    std::vector<std::uint8_t> payload;
    bool accepted;
    const char* heard;
  } cases[] = {
      {"first sighting", words({0, 5, 0}), true, "play_unit_line(0,f)"},
      {"short", {0, 0, 5, 0, 0}, false, nullptr},
      {"empty", {}, false, nullptr},
      {"unit past the count", words({121, 5, 0}), false, nullptr},
      {"unit past the table", words({60000, 5, 0}), false, nullptr},
      {"line past the table", words({0, 34, 0}), false, nullptr},
      {"an animal's call", words({120, 5, 6}), true, nullptr},
      {"an enemy's line is never heard", words({60, 5, 0}), true, nullptr},
  };
  const auto lines_played = [this] {
    return std::count_if(calls.begin(), calls.end(),
                         [](const std::string& c) { return c.rfind("play_unit_line(", 0) == 0; });
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    EXPECT_EQ(receive_speech_message(c.payload.data(), std::uint32_t(c.payload.size()), 0), c.accepted);
    EXPECT_EQ(lines_played(), c.heard ? 1 : 0);
    if (c.heard) EXPECT_EQ(called(c.heard), 1);
  }
  // A unit of another player is not spoken here.
  viewer->owner = 2;
  calls.clear();
  const auto p = words({0, 5, 0});
  EXPECT_TRUE(receive_speech_message(p.data(), 6, 0));
  EXPECT_EQ(called("play_unit_line(0,f)"), 0);
}

}  // namespace
