// The tests of a tentative step: cliffs, the map border, the planner's
// form of the test and the notice of the kind that keeps out of buildings.
#include "movement_fixture.h"

namespace {

using Passability = Movement;

// A unit whose box starts at x = 136 on row 5: its centre lies on column 5;
// one step east (3 pixels) puts the centre on column 6.
unit_record& unit_before_column_6(int slot = 0, int side = 0) {
  // The centre lies 12 pixels into the box: (136 + 12) / 25 = 5, and after the step (139 + 12) /
  // 25 = 6. A start further west would leave the centre on column 5 after one step, and the tests
  // would never reach the cell they prepare.
  unit_record& u = gen::add_unit(slot, side, 5, 5);
  u.x = u.drawn_x = 136;
  // add_unit worked out the cells for the cell's own corner, so they are set again for the shifted
  // x.
  set_unit_cells(u);
  u.prev_cell = u.cell;
  // 400 is 16 * 25, the left pixel of the target cell in column 16; destination and target cell
  // have to agree.
  u.dest_x = u.step_x = 400;
  u.target_cell = gen::cell_of(16, 5);
  u.moving = 1;
  u.action = 1;
  u.facing = 12;
  return u;
}

// The limit lies between 5 and 6 and counts the same up and down. In a cave even a difference of
// 20 is no cliff.
TEST_F(Passability, ACliffSendsTheUnitBackOntoItsCellToPlanAgain) {
  struct {
    const char* name;
    std::int8_t height;
    std::uint8_t cave;
    bool refused;
  } cases[] = {
      {"6 higher", 6, 0, true},
      {"6 lower", -6, 0, true},
      {"5 higher", 5, 0, false},
      {"20 higher in a cave", 20, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H, c.cave ? gen::cave_floor_tile : gen::grass_tile);
    calls.clear();
    underground = c.cave;
    unit_record& u = unit_before_column_6();
    gen::set_height(6, 5, c.height);
    // A negative height blocks the cell: only the height step is tried.
    if (c.height < 0) {
      gen::set_height(6, 5, 0);
      // The drop is made by raising the start instead: from height 6 down to 0 is a step of -6,
      // with both cells open.
      gen::set_height(5, 5, std::int8_t(-c.height));
    }
    // Neither value is one a refused step leaves behind, so the 3 and the 5 below must have been
    // written by this step. An accepted one has to turn the 2 into 0.
    u.move_state = 2;
    u.wait_counter = 0;
    move_unit_step(0);
    if (!c.refused) {
      EXPECT_EQ(u.x, 139);
      EXPECT_EQ(u.move_state, 0);
      continue;
    }
    // The unit loses the 11 pixels it had gone into its cell, and the new plan starts from the
    // cell's corner with the same goal.
    EXPECT_EQ(u.x, 125);  // back on the top-left pixel of its cell
    EXPECT_EQ(u.y, 125);
    EXPECT_EQ(u.facing, 12);
    EXPECT_EQ(u.drawn_x, 139);  // the refused place, for the renderer
    EXPECT_EQ(u.move_state, 3);
    EXPECT_EQ(u.wait_counter, 5);
    EXPECT_EQ(count(calls, "plan_unit_path(0)"), 1);
    EXPECT_EQ(path_target_cell, gen::cell_of(16, 5));
  }
  // The cave row leaves this set, and with it no later test would find a cliff.
  underground = 0;
}

TEST_F(Passability, TheHeightTestComparesWithThePlaceBeforeTheLastStep) {
  unit_record& u = unit_before_column_6();
  gen::set_height(6, 5, 6);
  // The step compares the cell under drawn_x with the one it enters. (150 + 12) / 25 is column 6,
  // as is the new place, so the difference is 0 although x = 136 still lies on the lower column 5.
  u.drawn_x = 150;  // the last step already ended on column 6
  move_unit_step(0);
  EXPECT_EQ(u.x, 139);
}

// It takes the level number, the inside state and the refused step together. The item lies on (4,
// 4), diagonally next to the unit's cell (5, 5), so the clearing must reach the corners of the
// ring.
TEST_F(Passability, ACliffOnLevel4ClearsTheItemsRoundAUnitInABuilding) {
  level_number = 4;
  unit_record& u = unit_before_column_6();
  u.inside_state = 1;
  gen::set_height(6, 5, 6);
  gen::set_item(4, 4, 0x4000 + 10);  // a removable object
  move_unit_step(0);
  EXPECT_EQ(item_plane[gen::cell_of(4, 4)], 0);
  // The level number is a global, so it is changed back for the tests that follow.
  level_number = 5;
}

// A unit at the left border stepping west (x from 25 to 22), or to the
// right (x from 950 to 953 on the 40-wide map).
struct border_case {
  const char* name;
  int side;
  int network;
  void (*set)(unit_record&);
  bool leaves;
};

// Rows that need no change use this, so `set` can be called for every row without a null test.
void plain(unit_record&) {}

TEST_F(Passability, TheBorderOfTheMap) {
  const border_case cases[] = {
      {"single play: an enemy walks off", 1, 0, plain, true},
      {"an animal walks off", 2, 0, plain, true},
      {"an own unit is held", 0, 0, plain, false},
      {"an own unit in a building is not", 0, 0, [](unit_record& u) { u.inside_state = 1; }, true},
      {"an ally is held", 3, 0, plain, false},
      {"a selected enemy is held", 1, 0, [](unit_record& u) { u.selected = 1; }, false},
      {"order 17 walks anywhere", 0, 0, [](unit_record& u) { u.order_code = 17; }, true},
      {"a routed own unit passes", 0, 0, [](unit_record& u) { u.action = 9; }, true},
      {"network: an enemy is held", 1, 1, plain, false},
      {"network: order 17 is held too", 0, 1, [](unit_record& u) { u.order_code = 17; }, false},
      {"network: a routed unit passes", 1, 1, [](unit_record& u) { u.action = 9; }, true},
  };
  for (const auto& c : cases) {
    for (int east = 0; east < 2; ++east) {
      SCOPED_TRACE(std::string(c.name) + (east ? ", east edge" : ", west edge"));
      gen::build_map(W, H);
      network_mode = c.network ? 2 : 0;
      const int slot = c.side == 1 ? 60 : c.side == 2 ? 100 : c.side == 3 ? 10 : 0;
      // 25 and 950 are the outermost x still inside the border, so a single step of 3 pixels
      // crosses it on either side.
      const int x = east ? 950 : 25;
      unit_record& u = unit_at_pixel(slot, c.side, x, 250);
      walk_to(u, east ? 999 : 0, 250, east ? 12 : 4);
      // This has to follow walk_to, which sets the action to 1 and would wipe out the 9 of the
      // routed rows.
      c.set(u);
      move_unit_step(slot);
      const int moved = east ? 953 : 22;
      EXPECT_EQ(u.x, c.leaves ? moved : x);
    }
  }
  network_mode = 0;
}

// Being routed lifts only the border rule. The two refusals also differ: a wall leaves the unit
// where it was, at 136, while a cliff puts it back on its cell's corner at 125.
TEST_F(Passability, ARoutedUnitStillMeetsWallsAndCliffs) {
  unit_record& u = unit_before_column_6();
  u.action = 9;
  gen::set_tile(6, 5, gen::wall_tile);
  move_unit_step(0);
  EXPECT_EQ(u.x, 136);
  // The wall is taken away first, or it would stop the step before the height counted.
  gen::set_tile(6, 5, gen::grass_tile);
  gen::set_height(6, 5, 9);
  move_unit_step(0);
  EXPECT_EQ(u.x, 125);
}

TEST_F(Passability, TheTutorialOpensItsColumnsOneByOne) {
  tutorial_mode = 1;
  tutorial_map_width = 10;
  unit_record& u = unit_at_pixel(0, 0, 200, 250);  // (200 + 24) / 25 = 8 < 9
  walk_to(u, 400, 250, 12);
  move_unit_step(0);
  EXPECT_EQ(u.x, 200);  // (203 + 24) / 25 = 9: beyond what is open
  EXPECT_TRUE(unit_inside_border(0));
  // Put by hand where the step was refused, the unit counts as outside: (203 + 24) / 25 = 9 is not
  // below the open width less one.
  u.x = 203;
  EXPECT_FALSE(unit_inside_border(0));
  u.x = 200;
  // 47 is more than the map's 40 columns, so only the ordinary border is left and the same step
  // goes through.
  tutorial_map_width = 47;
  move_unit_step(0);
  EXPECT_EQ(u.x, 203);
}

// The border is a ring one cell wide. On the map of 40 by 30 cells the box may start from 25 up to
// 38 * 25 = 950 across and 28 * 25 = 700 down, both ends included.
TEST_F(Passability, InsideTheBorderExactly) {
  struct {
    int x, y;
    bool inside;
  } cases[] = {
      {25, 25, true},    {24, 25, false},   {25, 24, false},  {950, 700, true},
      {951, 700, false}, {950, 701, false}, {-1, 100, false}, {100, -24, false},
  };
  unit_record& u = unit_at_pixel(0, 0, 100, 100);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    u.x = c.x;
    u.y = c.y;
    EXPECT_EQ(unit_inside_border(0), c.inside);
  }
}

// The unit's x and y are the tentative place and `from` is the cell it would come from; no step is
// made. The rules differ from a real step in two rows: a routed own unit gets no exception at the
// border, and an enemy may cross it in a network game too.
TEST_F(Passability, ThePlannersCellTest) {
  struct {
    const char* name;
    int side;
    int x, y;
    std::int32_t from;
    void (*set)(unit_record&);
    bool enters;
  } cases[] = {
      {"an open cell", 0, 250, 250, gen::cell_of(9, 10), plain, true},
      {"centre off the map", 1, -100, 250, gen::cell_of(0, 10), plain, false},
      {"centre past the last row", 1, 250, 30 * 25, gen::cell_of(10, 29), plain, false},
      {"a cliff from the cell before", 0, 250, 250, gen::cell_of(9, 10),
       [](unit_record&) { gen::set_height(9, 10, 6); }, false},
      {"a cliff in a cave is no cliff", 0, 250, 250, gen::cell_of(9, 10),
       [](unit_record&) {
         gen::set_height(9, 10, 6);
         gen::fill_tiles(0, 0, W - 1, H - 1, gen::cave_floor_tile);
         // It is this flag that says cave, and it outlives the row, so the loop clears it before
         // each one.
         underground = 1;
       },
       true},
      {"a wall under a leading corner", 0, 250, 250, gen::cell_of(9, 10),
       [](unit_record&) { gen::set_tile(10, 10, gen::wall_tile); }, false},
      {"an own unit outside the border", 0, 0, 250, gen::cell_of(1, 10), plain, false},
      {"an ally outside the border", 3, 0, 250, gen::cell_of(1, 10), plain, false},
      {"order 17 outside the border", 0, 0, 250, gen::cell_of(1, 10), [](unit_record& u) { u.order_code = 17; }, true},
      {"an enemy outside the border", 1, 0, 250, gen::cell_of(1, 10), plain, true},
      {"no routed exception", 0, 0, 250, gen::cell_of(1, 10), [](unit_record& u) { u.action = 9; }, false},
      {"an enemy outside the border in a network game", 1, 0, 250, gen::cell_of(1, 10),
       [](unit_record&) { network_mode = 2; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    network_mode = 0;
    underground = 0;
    unit_record& u = unit_at_pixel(0, c.side, 250, 250);
    // The facing picks the leading corners, so it is fixed to keep the wall row from depending on
    // an earlier one.
    u.facing = 0;
    u.x = c.x;
    u.y = c.y;
    c.set(u);
    EXPECT_EQ(can_enter_cell(0, c.from), c.enters);
    // Planning tries many cells a unit may never enter, so this form of the test must not raise
    // the notice.
    EXPECT_EQ(called("show_message_box(10)"), 0);
  }
  network_mode = 0;
  underground = 0;
}

// The first step onto the building is refused, sets level_flag_c and shows the notice. With the
// flag set the second step passes and shows nothing, so the kind is stopped once and not for good.
TEST_F(Passability, TheKind32KeepsOutOfBuildingsOnceWithANotice) {
  unit_record& u = unit_before_column_6();
  u.sprite_code = 32;
  gen::set_tile(6, 5, gen::building_tile);
  move_unit_step(0);
  EXPECT_EQ(u.x, 136);
  EXPECT_EQ(u.level_flag_c, 1);
  EXPECT_EQ(called("show_message_box(10)"), 1);
  EXPECT_STREQ(message_text, ".");
  EXPECT_STREQ(message_title, ".");
  // Without this the box of the first step would still be counted after the second.
  calls.clear();
  move_unit_step(0);
  EXPECT_EQ(u.x, 139);
  EXPECT_EQ(called("show_message_box(10)"), 0);
  // Other kinds never stop there.
  unit_record& v = unit_before_column_6(1);
  // The second unit walks on row 12 (300 / 25), away from the first one, which would otherwise
  // stand in its way.
  v.y = 300;
  set_unit_cells(v);
  gen::set_tile(6, 12, gen::building_tile);
  v.sprite_code = 31;
  move_unit_step(1);
  EXPECT_EQ(v.x, 139);
}

}  // namespace
