// The left click on the map: cannon aim, the drag box, empty cells and the
// swimmers, boats, enemies and neutrals, own and allied units, and taming.
#include "movement/unit_side_record.h"
#include "net/network.h"
#include "orders_fixture.h"
#include "resources/string_table.h"

namespace {

class LeftClick : public Orders {
 protected:
  unit_record& member(int slot, int x, int y, bool selected = true) {
    unit_record& u = gen::add_unit(slot, 0, x, y);
    u.selected = selected ? 1 : 0;
    return u;
  }
  static std::string text() { return message_text; }
  static std::string title() { return message_title; }
  static std::string string_text(int id) { return res::find_string(id); }
};

TEST_F(LeftClick, AnAimedCannonTakesTheCellAndADragEndsTheAim) {
  member(0, 2, 2);
  selected_unit = 0;
  gen::add_cannon(8, 8, 3);
  find_level_cannons();
  aimed_cannon = 0;
  custom_cursor_set = 4;
  click_cell(9, 7);
  EXPECT_EQ(cannon_aim_cell(0), cell(9, 7));
  EXPECT_EQ(aimed_cannon, 0);
  EXPECT_EQ(called("plan_path_from_position(0)"), 0);
  // Out of the arc the aim stays; a box ends it.
  custom_cursor_set = 2;
  drag(10, 10, 100, 100);
  EXPECT_EQ(aimed_cannon, -1);
  EXPECT_EQ(cannon_aim_cell(0), cell(9, 7));
}

TEST_F(LeftClick, AMannedCannonTakesTheClick) {
  member(0, 2, 2);
  gen::add_cannon(8, 8, 3);  // east: its crew behind it on (7, 8)
  unit_record& crew = member(1, 7, 8, false);
  crew.action = 5;
  crew.cannon_index = 0;
  find_level_cannons();
  set_cannon_crew(0, 1);
  click_cell(9, 8);
  EXPECT_EQ(aimed_cannon, 0);
  EXPECT_EQ(crew.selected, 1);
  EXPECT_EQ(unit_table[0].selected, 0);
  EXPECT_EQ(selected_unit, 1);
  EXPECT_EQ(called("plan_path_from_position(0)"), 0);
  // Without a crew the click goes on: the cell is empty, the member walks.
  crew.action = 1;
  crew.selected = 0;
  unit_table[0].selected = 1;
  aimed_cannon = -1;
  click_cell(9, 8);
  EXPECT_EQ(aimed_cannon, -1);
  EXPECT_EQ(called("plan_path_from_position(0)"), 1);
}

TEST_F(LeftClick, AnEmptyCellSendsTheSelection) {
  unit_record& a = member(0, 2, 2);
  member(1, 3, 2);
  member(2, 4, 2, false);
  click_cell(9, 7);
  EXPECT_EQ(called("plan_path_from_position(0)"), 1);
  EXPECT_EQ(called("plan_path_from_position(1)"), 1);
  EXPECT_EQ(called("plan_path_from_position(2)"), 0);
  EXPECT_EQ(a.target_cell, cell(9, 7));
}

TEST_F(LeftClick, WhereTheMoveIsImpossibleASwimmerGoesIntoTheWater) {
  struct {
    const char* name;
    std::uint16_t tile;
    std::uint8_t skill, charge, water;
    int speech;
    std::uint8_t water_after;
    bool moved, line;
  } cases[] = {
      {"a swimmer at water", gen::water_tile, 1, 100, 0, 1, 1, true, true},
      {"swimming already switched on: off", gen::water_tile, 1, 100, 1, 1, 0, false, true},
      {"no charge", gen::water_tile, 1, 50, 0, 1, 0, false, true},
      {"no skill", gen::water_tile, 99, 100, 0, 1, 0, false, true},
      {"not water", gen::grass_tile, 1, 100, 0, 1, 0, false, true},
      {"speech off", gen::water_tile, 1, 100, 0, 0, 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    clear_sound_request_log();
    unit_record& u = member(0, 2, 2);
    u.roster_id = 0;  // voice 1
    u.skill_state[10] = c.skill;
    u.skill_charge[10] = c.charge;
    u.skill_active[10] = c.water;
    selected_unit = 0;
    speech_enabled = std::uint8_t(c.speech);
    gen::set_tile(9, 7, c.tile);
    custom_cursor_set = 2;
    click_cell(9, 7);
    EXPECT_EQ(u.skill_active[10], c.water_after);
    EXPECT_EQ(called("plan_path_from_position(0)"), c.moved ? 1 : 0);
    EXPECT_EQ(requested(".\\waves\\1e.wav"), c.line ? 1 : 0);
  }
}

TEST_F(LeftClick, ASelectedBoatSailsToTheCell) {
  gen::add_boat(3, 20, 20, 0, -1);
  boat_records[3].hold = 1;
  selected_unit = 203;
  click_cell(9, 7);
  EXPECT_EQ(boat_records[3].dest_x, 9 * 25);
  EXPECT_EQ(boat_records[3].dest_y, 7 * 25);
  EXPECT_EQ(boat_records[3].hold, 0);
}

TEST_F(LeftClick, AnEnemyIsApproachedOrAskedAbout) {
  member(0, 2, 2);
  unit_record& e = gen::add_unit(50, 1, 8, 8);
  click_cell(8, 8);
  EXPECT_EQ(called("order_unit(50)"), 1);
  EXPECT_EQ(order_action, 4);

  e.order_flag = 1;
  calls.clear();
  click_cell(8, 8);
  EXPECT_EQ(called("order_unit(50)"), 0);
  EXPECT_EQ(called("show_message_box(18)"), 1);
  EXPECT_EQ(prompt_subject, 4);
  EXPECT_EQ(shop_character, 50);

  // An enemy in a boat is left alone.
  e.order_flag = 0;
  e.boat_plus_one = 2;
  calls.clear();
  click_cell(8, 8);
  EXPECT_EQ(called("order_unit(50)"), 0);
  EXPECT_EQ(called("plan_path_from_position(0)"), 0);
}

TEST_F(LeftClick, OwnAndAlliedUnitsAreSelectedUnlessTakenAway) {
  struct {
    const char* name;
    int side;
    std::uint8_t task;
    std::int8_t inside;
    int speech;
    bool selected;
    int text;  // the string shown, 0 none
    int title;
  } cases[] = {
      {"an own unit", 0, 0, 0, 1, true, 0, 0},
      {"an ally", 3, 0, 0, 1, true, 0, 0},
      {"stuck in quicksand", 0, 57, 0, 1, true, 20454, 20455},
      {"stuck, its plea heard", 0, 57, 0, 0, true, 0, 0},
      {"taken away by the enemy", 3, 0, 4, 1, false, 20456, 20209},
      {"inside a building", 0, 0, 1, 1, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    message_text[0] = message_title[0] = 0;
    clear_sound_request_log();
    speech_enabled = std::uint8_t(c.speech);
    aimed_cannon = 2;
    unit_record& u = gen::add_unit(8, c.side, 8, 8);
    u.task = c.task;
    u.inside_state = c.inside;
    click_cell(8, 8);
    EXPECT_EQ(aimed_cannon, -1);
    EXPECT_EQ(u.selected != 0, c.selected);
    EXPECT_EQ(selected_unit, c.selected ? 8 : 199);
    EXPECT_EQ(called("draw_group_panel_frames"), c.selected ? 1 : 0);
    EXPECT_EQ(text(), c.text ? string_text(c.text) : "");
    EXPECT_EQ(title(), c.title ? string_text(c.title) : "");
    if (c.text) {
      EXPECT_EQ(requested(".\\waves\\IDS" + std::to_string(c.text) + ".wav"), 1);
    }
    selected_unit = 199;
  }
}

TEST_F(LeftClick, ACannonObjectIsSelectedWhileSomeoneHoldsIt) {
  unit_record& c = gen::add_unit(80, 53, 8, 8);
  c.is_object = 1;
  c.leader_slot = 199;
  click_cell(8, 8);
  EXPECT_EQ(c.selected, 0);
  c.leader_slot = 3;
  click_cell(8, 8);
  EXPECT_EQ(c.selected, 1);
  EXPECT_EQ(selected_unit, 80);
}

TEST_F(LeftClick, AnOwnBoatTakesTheSelectedUnitAboardOrIsSelected) {
  unit_record& a = member(0, 2, 2);
  a.order_code = 3;
  a.patrol_index = 2;
  unit_side_records[0].fort_bound = 1;
  gen::add_boat(4, 10, 10, 0, -1);
  selected_unit = 0;
  click_cell(11, 11);
  // It walks to the boat's middle cell to board it.
  EXPECT_EQ(a.boat, 4);
  EXPECT_EQ(a.boat_passenger, 1);
  EXPECT_EQ(a.target_cell, cell(12, 12));
  EXPECT_EQ(a.order_code, 0);
  EXPECT_EQ(a.patrol_index, 0);
  EXPECT_EQ(unit_side_records[0].fort_bound, 0);
  EXPECT_EQ(selected_unit, 0);

  // With no single unit selected the boat becomes the selection.
  selected_unit = 199;
  click_cell(11, 11);
  EXPECT_EQ(selected_unit, 204);
  EXPECT_EQ(boat_selected, 1);
  EXPECT_EQ(a.selected, 0);
}

class Taming : public LeftClick {
 protected:
  void SetUp() override {
    LeftClick::SetUp();
    hero = &member(0, 4, 4);
    hero->intelligence = 1;
    hero->skill_active[11] = 1;
    selected_unit = 0;
    animal_control_skill = 11;
  }
  unit_record* hero = nullptr;
};

TEST_F(Taming, TheHeroBeginsCallingAnAnimalOfItsSkillsKind) {
  hero->x = 104;  // between cells: it stops on its cell's corner
  hero->moving = 1;
  hero->anim_counter = 7;
  unit_record& eagle = gen::add_animal(100, 9, 9, 22);
  eagle.dest_x = 400;
  network_mode = 2;
  own_machine_index = 1;
  click_cell(9, 9);
  EXPECT_EQ(unit_side_records[0].pending_skill, 12);
  EXPECT_EQ(unit_side_records[0].skill_target, 100);
  EXPECT_EQ(hero->selected, 0);
  EXPECT_EQ(hero->anim_counter, 0);
  EXPECT_EQ(hero->moving, 0);
  EXPECT_EQ(hero->x, 100);
  EXPECT_EQ(hero->dest_x, 100);
  EXPECT_EQ(hero->step_x, 100);
  EXPECT_EQ(eagle.dest_x, 225);
  EXPECT_EQ(eagle.step_y, 225);
  ASSERT_EQ(sent_messages().size(), 1u);
  const sent_message& m = sent_messages()[0];
  EXPECT_EQ(m.type, 165u);
  EXPECT_EQ(m.destination, DEST_OTHERS);
  EXPECT_EQ(m.payload, (std::vector<std::uint8_t>{0, 0, 100, 0, 11, 0}));
}

TEST_F(Taming, AHeroWithoutRoomForAnotherAnimalIsRefused) {
  gen::add_animal(101, 12, 12, 22, 0);  // already leads one
  gen::add_animal(100, 9, 9, 22);
  click_cell(9, 9);
  EXPECT_EQ(unit_side_records[0].pending_skill, 0);
  EXPECT_EQ(hero->skill_active[11], 0);
  EXPECT_EQ(animal_control_skill, 0);
  EXPECT_EQ(called("redraw_skill_bar"), 1);
  EXPECT_EQ(text(), string_text(20452));
  EXPECT_EQ(title(), string_text(20453));
  EXPECT_TRUE(sent_messages().empty());
}

TEST_F(Taming, TamedAnimalsAreSelectedAndOthersApproached) {
  // Another kind than the skill's: a wild wolf is approached.
  gen::add_animal(100, 9, 9, 38);
  click_cell(9, 9);
  EXPECT_EQ(called("order_unit(100)"), 1);
  EXPECT_EQ(order_action, 4);
  EXPECT_EQ(unit_side_records[0].pending_skill, 0);
  // A tamed bear is selected.
  unit_record& bear = gen::add_animal(101, 12, 9, 19, 0);
  click_cell(12, 9);
  EXPECT_EQ(bear.selected, 1);
  EXPECT_EQ(selected_unit, 101);
  EXPECT_EQ(hero->selected, 0);
  // Without an armed skill a tamed eagle is selected too, and the view
  // follows it with the follow option.
  animal_control_skill = 0;
  gen::add_animal(102, 14, 10, 22, 0);
  follow_selected_option = 1;
  click_cell(14, 10);
  EXPECT_EQ(selected_unit, 102);
  EXPECT_EQ(scroll_x, 14 - view_cols / 2);
  EXPECT_EQ(scroll_y, 10 - view_rows / 2);
}

TEST_F(LeftClick, BeyondTheMapsEdgeNothingIsOrdered) {
  member(0, 2, 2);
  scroll_x = 30;  // columns 40 to 45 of the view lie off the map
  left_click(10 * 25 + 12, 3 * 25 + 12);
  EXPECT_EQ(called("plan_path_from_position(0)"), 0);
  // A box reaching past the edge still selects.
  member(1, 38, 3, false);
  drag(7 * 25, 2 * 25, 12 * 25, 4 * 25);
  EXPECT_EQ(unit_table[1].selected, 1);
}

}  // namespace

namespace {

// Stale or hostile values left in the records and the selection: every
// click reads within the tables and orders nothing it cannot name.
TEST_F(LeftClick, HostileSelectionsAndRecordsAreReadWithinTheTables) {
  unit_record& a = gen::add_unit(0, 0, 2, 2);
  a.roster_id = 255;
  unit_record& b = gen::add_unit(1, 0, 3, 2);
  b.roster_id = 100;
  b.selected = 1;
  gen::add_boat(4, 10, 10, 0, 1);
  boat_records[4].crew[1] = 300;
  boat_records[4].crew[2] = -7;
  gen::set_item(6, 6, 7);
  for (int bad : {150, 199 + 21, 255, -3, 100000}) {
    SCOPED_TRACE(bad);
    selected_unit = bad;
    scroll_x = scroll_y = 0;  // a click's unit near the edge moves the view
    dynamite_button_down = 1;
    custom_cursor_set = 0;
    click_cell(9, 7);        // an empty cell: the selected unit 1 goes
    click_cell(11, 11);      // the own boat
    right_click_cell(6, 6);  // an item
    right_click_cell(9, 7);  // an empty cell
    click_cell(2, 2);        // a unit with no voice entry: selected
    EXPECT_EQ(selected_unit, 0);
    EXPECT_EQ(a.selected, 1);
    b.selected = 1;
  }
  EXPECT_GE(called("plan_path_from_position(1)"), 1);
}

}  // namespace
