// Who a drag box and a click select, and what lies under the pointer.
#include <functional>

#include "missions/tutorial_state.h"
#include "movement/unit_side_record.h"
#include "orders_fixture.h"

namespace {

using Selection = Orders;

// A party member (roster id `roster`) on cell (x, y).
unit_record& member(int slot, int x, int y, int roster = 0) {
  unit_record& u = gen::add_unit(slot, 0, x, y);
  // The roster id is a single byte in the record, hence the narrowing.
  u.roster_id = std::uint8_t(roster);
  return u;
}

// The zoom is the size of a cell on screen and also the limit: a drag is a box only when one side
// is longer than the zoom. At zoom 50 the end point 150 is still column 3, as 75 is at zoom 25.
TEST_F(Selection, ABoxOneCellWideAtTheZoomIsAClick) {
  member(0, 2, 2, 0);
  member(1, 3, 2, 1);
  struct {
    int zoom, x0, y0, x1, y1;
    int selected;
  } cases[] = {
      {25, 50, 50, 75, 50, 1},      // 25 pixels: the click on (3, 2) selects that unit
      {25, 50, 50, 76, 50, 2},      // 26: the box over (2, 2) and (3, 2)
      {25, 50, 50, 50, 75, 0},      // straight down 25: a click on the empty (2, 3)
      {25, 50, 50, 50, 76, 1},      // a box over (2, 2) and (2, 3)
      {50, 100, 100, 150, 100, 1},  // zoom 50: 50 pixels is a click on (3, 2)
      {50, 100, 100, 151, 100, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.zoom) + ": " + std::to_string(c.x1) + "," + std::to_string(c.y1));
    view_zoom = c.zoom;
    scroll_x = scroll_y = 0;  // a click's unit near the edge moves the view
    // The count at the end takes in both units, so a selection left by the row before would spoil
    // it.
    for (int s = 0; s < 2; ++s) unit_table[std::size_t(s)].selected = 0;
    selected_unit = 199;
    drag(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(selected_count(), c.selected);
  }
}

// One row of the box test. `place` runs on a freshly cleared map and unit table, so it must create
// everything the row needs besides the member. `picked` is in ascending slot order, the order in
// which the test collects the slots.
struct box_case {
  const char* name;
  std::function<void()> place;  // beside the member in slot 0 on (2, 2) unless said
  bool with_member;
  int selected_unit;        // -1: the slot named in `picked`
  std::vector<int> picked;  // the slots selected
};

// selected_unit names a unit only in some mixes. A second member makes it 199, while an ally, a
// soldier or the bear beside one member leaves it on the member. A lone ally is selected but not
// named; an eagle is named when alone and gives 199 after a member.
TEST_F(Selection, TheBoxSelectsThePlayersUnitsAndNamesOne) {
  const std::vector<box_case> cases = {
      {"two members", [] { member(1, 3, 3, 1); }, true, 199, {0, 1}},
      {"one member", [] {}, true, 0, {0}},
      {"a member with an ally", [] { gen::add_unit(8, 3, 3, 3).roster_id = 5; }, true, 0, {0, 8}},
      {"a member with a soldier", [] { member(1, 3, 3, 44); }, true, 0, {0, 1}},
      {"a member with a tame bear", [] { gen::add_animal(100, 3, 3, 19, 0); }, true, 0, {0, 100}},
      {"a lone ally", [] { gen::add_unit(8, 3, 3, 3).roster_id = 5; }, false, 199, {8}},
      {"an enemy", [] { gen::add_unit(50, 1, 3, 3); }, true, 0, {0}},
      {"inside a building", [] { member(1, 3, 3, 1).inside_state = 1; }, true, 0, {0}},
      {"fleeing", [] { member(1, 3, 3, 1).action = 9; }, true, 0, {0}},
      {"held by a trigger", [] { member(1, 3, 3, 1).skill_active[10] = 3; }, true, 0, {0}},
      {"a fighter", [] { member(1, 3, 3, 1).task = 52; }, true, 0, {0}},
      {"an object", [] { member(1, 3, 3, 1).is_object = 1; }, true, 0, {0}},
      {"aboard a boat", [] { member(1, 3, 3, 1).boat_plus_one = 1; }, true, 0, {0}},
      {"the supplier", [] { gen::add_unit(49, 6, 3, 3); }, true, 0, {0}},
      {"calling an animal",
       [] {
         member(1, 3, 3, 1);
         // Side records are indexed by unit slot, so this puts the skill call on the member just
         // placed in slot 1.
         unit_side_records[1].pending_skill = 3;
       },
       true,
       0,
       {0}},
      {"a wild wolf", [] { gen::add_animal(100, 3, 3, 38); }, true, 0, {0}},
      {"a tame eagle alone", [] { gen::add_animal(100, 3, 3, 22, 1); }, false, 100, {100}},
      {"a tame eagle after a member", [] { gen::add_animal(100, 3, 3, 22, 0); }, true, 199, {0, 100}},
      {"outside the box", [] { member(1, 9, 9, 1); }, true, 0, {0}},
  };
  for (const box_case& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    reveal_whole_map();
    unit_count = people_count = 0;
    // The order matters: the reset wipes the status too, so the slots are marked absent (status 1)
    // only afterwards, and the units placed later become the only ones present.
    for (unit_record& u : unit_table) u = unit_record{};
    for (unit_side_record& r : unit_side_records) r = unit_side_record{};
    for (unit_record& u : unit_table) u.status = 1;
    if (c.with_member) member(0, 2, 2, 3);
    c.place();
    // No row expects 150, so a drag that fails to set selected_unit cannot pass by luck.
    selected_unit = 150;
    drag(50, 50, 99, 99);  // cells (2, 2) to (3, 3)
    EXPECT_EQ(selected_unit, c.selected_unit);
    std::vector<int> picked;
    for (int s = 0; s < unit_count; ++s)
      if (unit_table[std::size_t(s)].selected != 0) picked.push_back(s);
    EXPECT_EQ(picked, c.picked);
  }
}

// chatter_state is indexed by roster id. The two allies with id 45 therefore share one entry,
// which counts 2 participants, while hero 3 is not counted and soldier 44 counts as 1.
TEST_F(Selection, TheBoxMarksTheAnswersAndCallsTheAnimals) {
  member(0, 2, 2, 3);
  member(1, 2, 3, 44);
  gen::add_unit(8, 3, 3, 2).roster_id = 45;
  gen::add_unit(9, 3, 3, 3).roster_id = 45;
  gen::add_unit(10, 3, 2, 4).roster_id = 100;  // a copy: no chatter entry
  chatter_state[3] = {0, 1, 1};
  chatter_state[44] = {0, 2, 1};
  chatter_state[45] = {};
  boat_selected = 1;
  // The drag is what completes tutorial step 6, checked below through tutorial_step_done.
  tutorial_step = 6;
  drag(50, 50, 99, 99);
  EXPECT_EQ(chatter_state[3].participants, 0);  // a hero's heard flag is cleared
  EXPECT_EQ(chatter_state[3].heard, 0);
  EXPECT_EQ(chatter_state[3].next_line, 1);
  EXPECT_EQ(chatter_state[44].participants, 1);  // a soldier answers
  EXPECT_EQ(chatter_state[44].heard, 0);
  EXPECT_EQ(chatter_state[45].participants, 2);  // two allies of one class
  EXPECT_EQ(boat_selected, 0);
  EXPECT_EQ(tutorial_step_done, 1);
  // The answer starts with the soldier's voice (25) and goes on in it.
  EXPECT_EQ(requested(".\\waves\\25a.wav"), 1);
  EXPECT_EQ(called("redraw_skill_bar"), 2);  // the box's own and the click's

  // A raccoon alone: its call; without speech no voice.
  gen::build_map(W, H);
  reveal_whole_map();
  for (unit_record& u : unit_table) u.status = 1;
  unit_count = people_count = 0;
  // This member stands outside the box, so the raccoon is the only one picked and gets named.
  member(0, 9, 9, 3);
  gen::add_animal(100, 3, 3, 23, 0);
  speech_enabled = 0;
  // The first drag asked for a voice from the waves folder; left in the log, that request would
  // fail the loop below.
  clear_sound_request_log();
  drag(50, 50, 99, 99);
  EXPECT_EQ(selected_unit, 100);
  EXPECT_EQ(fx(), "FX_RACCN.WAV");
  for (const logged_sound_request& r : sound_request_log()) EXPECT_EQ(r.file.find("waves"), std::string::npos);
  EXPECT_EQ(unit_table[0].selected, 0);
}

// With shift held a click flips one unit, and selected_unit follows what remains: 0 and 1 less 0
// leaves 1 alone, so it is named; adding 2 makes two, so it becomes 199. Without shift the click
// replaces the whole selection.
TEST_F(Selection, ShiftTogglesOneUnitAndKeepsTheOthers) {
  member(0, 2, 2, 0).selected = 1;
  member(1, 4, 2, 1).selected = 1;
  member(2, 6, 2, 2);
  shift_flag = 1;
  select_unit(0);
  EXPECT_EQ(unit_table[0].selected, 0);
  EXPECT_EQ(unit_table[1].selected, 1);
  EXPECT_EQ(selected_unit, 1);  // the one left, not the one clicked
  select_unit(2);
  EXPECT_EQ(unit_table[1].selected, 1);
  EXPECT_EQ(unit_table[2].selected, 1);
  EXPECT_EQ(selected_unit, 199);
  EXPECT_EQ(called("play_unit_line(2,a)"), 1);
  shift_flag = 0;
  select_unit(0);
  EXPECT_EQ(selected_count(), 1);
  EXPECT_EQ(selected_unit, 0);
}

// A refused click must leave the old selection whole, so slot 0 starts selected and exactly one of
// the two units is selected afterwards. Side 53 exempts an object from the refusal, and a boat
// byte that names no boat is treated as being on foot.
TEST_F(Selection, SomeUnitsAreNotSelectedByAClick) {
  struct {
    const char* name;
    std::function<void(unit_record&)> make;
    bool selected;
  } cases[] = {
      {"fleeing", [](unit_record& u) { u.action = 9; }, false},
      {"hidden", [](unit_record& u) { u.hidden = 1; }, false},
      {"calling an animal", [](unit_record&) { unit_side_records[1].pending_skill = 12; }, false},
      {"an object", [](unit_record& u) { u.is_object = 1; }, false},
      {"a cannon object",
       [](unit_record& u) {
         u.is_object = 1;
         u.side = 53;
       },
       true},
      {"a boat byte out of range", [](unit_record& u) { u.boat_plus_one = 200; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The "calling an animal" row writes to this record, which is separate from the unit's, so it
    // is cleared for the rows that follow.
    unit_side_records[1] = unit_side_record{};
    member(0, 2, 2, 0).selected = 1;
    selected_unit = 0;
    unit_record& u = member(1, 4, 2, 1);
    c.make(u);
    select_unit(1);
    EXPECT_EQ(u.selected != 0, c.selected);
    EXPECT_EQ(unit_table[0].selected != 0, !c.selected);
    EXPECT_EQ(selected_unit, c.selected ? 1 : 0);
  }
}

TEST_F(Selection, AUnitAboardABoatSelectsTheBoat) {
  member(0, 2, 2, 0).selected = 1;
  unit_record& e = gen::add_unit(50, 1, 3, 3);
  e.selected = 1;
  // The byte holds the boat's index plus one: 4 means boat 3, which is selected as 200 + 3 = 203.
  member(1, 10, 10, 1).boat_plus_one = 4;
  select_unit(1);
  EXPECT_EQ(selected_unit, 203);
  EXPECT_EQ(boat_selected, 1);
  EXPECT_EQ(unit_table[0].selected, 0);
  EXPECT_EQ(e.selected, 1);  // enemies keep their bytes
}

// One row of the hit test. `hit` is what unit_at_cursor returns: the side of the unit found (2 for
// the animal), 200 plus the index for a boat, or 199 for nothing. `unit` is the slot left in
// colliding_unit, 199 when no unit was hit.
struct hit_case {
  const char* name;
  std::function<void()> place;
  int hit;
  int unit;
};

TEST_F(Selection, TheHitTestFindsWhatLiesUnderThePointer) {
  const std::vector<hit_case> cases = {
      {"nothing", [] {}, 199, 199},
      {"an own unit", [] { member(0, 5, 5); }, 0, 0},
      {"a corner cell covers",
       [] {
         unit_record& u = member(0, 4, 4);
         u.x = 110;  // corners on columns 4 and 5
         u.y = 110;
         // The cells a unit covers come from x and y, so they must be worked out again after the
         // move by hand. From 110 a body 25 pixels wide ends at 134, in column 5.
         set_unit_cells(u);
       },
       0, 0},
      {"the highest slot wins",
       [] {
         // Both units qualify on this cell, so only the slot order decides between them.
         member(0, 5, 5);
         gen::add_unit(60, 1, 5, 5);
       },
       1, 60},
      {"unseen",
       [] {
         member(0, 5, 5);
         sight_owner_plane[gen::cell_of(5, 5)] = 0;
       },
       199, 199},
      {"a rower", [] { member(0, 5, 5).pointer_flag = 1; }, 199, 199},
      {"held by a trigger", [] { member(0, 5, 5).skill_active[10] = 3; }, 199, 199},
      {"a fighter over an ally",
       [] {
         gen::add_unit(2, 3, 5, 5);
         // Slot 9 would win over slot 2 by order, so the hit on 2 shows that the fighter is passed
         // over.
         member(9, 5, 5).task = 52;
       },
       3, 2},
      {"a hidden ally over an enemy",
       [] {
         gen::add_unit(50, 1, 5, 5);
         gen::add_unit(60, 3, 5, 5).hidden = 1;
       },
       1, 50},
      {"an animal", [] { gen::add_animal(100, 5, 5, 21); }, 2, 100},
      {"the supplier", [] { gen::add_unit(49, 6, 5, 5); }, 199, 199},
      {"another player's unit first",
       [] {
         gen::add_unit(50, 1, 5, 5);
         // The same flag that hides the rower above does not hide a unit of side 4.
         gen::add_unit(80, 4, 5, 5).pointer_flag = 1;
       },
       4, 80},
      {"a cannon object on the home fort",
       [] {
         base_mode = 1;
         gen::add_unit(50, 1, 5, 5);
         // Slot 80 is the higher one and would win, but with base_mode set the cannon object is
         // skipped and the enemy below it is found.
         gen::add_unit(80, 53, 5, 5);
       },
       1, 50},
      {"a chest on the home fort in developer mode 2",
       [] {
         base_mode = 1;
         developer_mode = 2;
         gen::add_unit(50, 1, 5, 5);
         gen::add_unit(80, 54, 5, 5);
       },
       54, 80},
      {"an own boat",
       [] {
         member(0, 5, 5);
         // The boat at (4, 4) also covers (5, 5). An own boat comes before the member standing
         // there, while the French one in the next row gives way to him.
         gen::add_boat(2, 4, 4, 0, -1);
       },
       202, 199},
      {"a French boat",
       [] {
         member(0, 5, 5);
         gen::add_boat(2, 4, 4, 1, -1);
       },
       0, 0},
  };
  for (const hit_case& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    reveal_whole_map();
    for (unit_record& u : unit_table) u = unit_record{};
    for (unit_record& u : unit_table) u.status = 1;
    unit_count = people_count = 0;
    // Boats and the two modes live outside the unit table, so the resets above do not reach them
    // and a row's boat or mode would carry over to the next.
    disable_all_boats();
    base_mode = 0;
    developer_mode = 0;
    c.place();
    point_at(5, 5);
    EXPECT_EQ(unit_at_cursor(), c.hit);
    // Read after the call above, since the hit test is what sets it.
    EXPECT_EQ(colliding_unit, c.unit);
  }
}

TEST_F(Selection, APointerOffTheMapHitsNothing) {
  // The view reaches past the map's last column: the cell index would wrap
  // onto the next row.
  scroll_x = 30;
  member(0, 0, 3);  // where column 40 of row 2 would wrap to
  // Pixel 262 is view column 10, and 10 + 30 = 40, one past the last column of a map 40 wide. The
  // index 2 * 40 + 40 = 120 is also 3 * 40 + 0, cell (0, 3).
  set_pointer_cell(10 * 25 + 12, 2 * 25 + 12);
  EXPECT_FALSE(pointer_on_map());
  // The wrapped index is still stored, so pointer_cell alone does not tell whether the pointer is
  // on the map; pointer_on_map has to be asked as well.
  EXPECT_EQ(pointer_cell, cell(0, 3));
  EXPECT_EQ(unit_at_cursor(), 199);
}

}  // namespace
