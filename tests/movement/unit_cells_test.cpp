// The cells of a unit after it moved: the two-call settling of the centre
// and the slope, corner cover, the cave-entrance mark, occupancy and the
// fuse button of the selected unit.
#include <algorithm>
#include <string>
#include <vector>

#include "movement_fixture.h"

namespace {

using UnitCells = Movement;

TEST_F(UnitCells, ANewCentreSettlesOverTwoCalls) {
  struct {
    const char* name;
    std::int8_t height_b;
    std::int8_t slope;
  } cases[] = {{"3 lower: downhill", -3, 1}, {"3 higher: uphill", 3, -1}, {"level", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    gen::set_height(6, 5, c.height_b);
    unit_record& u = gen::add_unit(0, 0, 5, 5);  // standing on A = (5, 5)
    const std::int32_t a = gen::cell_of(5, 5), b = gen::cell_of(6, 5);
    u.height_step = 7;
    u.x = 150;
    update_unit_cells(0);
    EXPECT_EQ(u.height_step, 0);  // from the two cells held before: A and A
    EXPECT_EQ(u.prev_cell, a);
    EXPECT_EQ(u.cell, b);
    update_unit_cells(0);
    EXPECT_EQ(u.height_step, c.slope);
    EXPECT_EQ(u.prev_cell, b);
    EXPECT_EQ(u.cell, b);
    update_unit_cells(0);  // settled: nothing changes any more
    EXPECT_EQ(u.height_step, c.slope);
    EXPECT_EQ(u.prev_cell, b);
  }
}

TEST_F(UnitCells, StraightBackAfterTheFirstCallChangesNeither) {
  gen::set_height(6, 5, -3);
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  u.x = 150;
  update_unit_cells(0);
  u.x = 125;  // back onto A, which is previous_cell
  u.height_step = 0;
  update_unit_cells(0);
  EXPECT_EQ(u.prev_cell, gen::cell_of(5, 5));
  EXPECT_EQ(u.cell, gen::cell_of(6, 5));
  EXPECT_EQ(u.height_step, 0);
  EXPECT_EQ(occupancy_plane[gen::cell_of(5, 5)], 1);  // the unit is marked where it stands
}

TEST_F(UnitCells, CornerCoverAndCornerCells) {
  struct {
    std::uint16_t tile;
    std::uint8_t cover;
  } tiles[] = {{265, 0}, {266, 1}, {300, 1}, {426, 1}, {427, 0}, {1534, 0}, {1535, 1}, {1620, 1}, {1621, 0}};
  // The box at (112, 112): top-left (4, 4), top-right (5, 4), bottom-right
  // (5, 5), bottom-left (4, 5); cover runs in that order.
  const int corner_x[] = {4, 5, 5, 4}, corner_y[] = {4, 4, 5, 5};
  for (const auto& t : tiles) {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE("tile " + std::to_string(t.tile) + " on corner " + std::to_string(k));
      gen::build_map(W, H);
      unit_record& u = gen::add_unit(0, 1, 4, 4);
      u.x = u.y = 112;
      gen::set_tile(corner_x[k], corner_y[k], t.tile);
      update_unit_cells(0);
      for (int j = 0; j < 4; ++j) EXPECT_EQ(u.under_roof[j], j == k ? t.cover : 0);
    }
  }
  gen::build_map(W, H);
  unit_record& u = gen::add_unit(0, 0, 4, 4);
  u.x = u.y = 112;
  update_unit_cells(0);
  EXPECT_EQ(u.cell_tl, gen::cell_of(4, 4));
  EXPECT_EQ(u.cell_tr, gen::cell_of(5, 4));
  EXPECT_EQ(u.cell_bl, gen::cell_of(4, 5));
  EXPECT_EQ(u.cell_br, gen::cell_of(5, 5));
  EXPECT_EQ(u.cell, gen::cell_of(4, 4));  // (124, 124)
  EXPECT_EQ(occupancy_plane[gen::cell_of(4, 4)], 1);
}

// The box's cells come from one division an axis; they must be the cells
// of its five points looked up one by one, and, with the whole box on the
// map, the cells set_unit_cells gives. Pixels on both sides of every edge of
// the map and of a cell, negative ones among them, and a map whose cell
// count stops short of its last row. Cover tiles lie scattered, so that
// each corner's flag (a box partly off the map among them) and the mark
// where the unit stands are checked too.
TEST_F(UnitCells, BoxCellsEqualTheirPointsLookedUpOneByOne) {
  const auto is_cover = [](int col, int row) { return (col * 3 + row) % 4 == 0; };
  const auto edges = [](int size) {
    std::vector<std::int64_t> v;
    for (int base : {0, 25, 12 * 25, (size - 1) * 25, size * 25})
      for (int d : {-50, -26, -25, -24, -13, -12, -1, 0, 1, 11, 12, 13, 24}) v.push_back(base + d);
    return v;
  };
  const std::int32_t whole = W * H;
  for (const std::int32_t count : {whole, whole - 7}) {
    gen::build_map(W, H);
    for (int row = 0; row < H; ++row)
      for (int col = 0; col < W; ++col)
        if (is_cover(col, row)) gen::set_tile(col, row, col % 2 == 0 ? 266 : 1620);
    map_cell_count = count;
    unit_record& u = gen::add_unit(0, 0, 5, 5);
    for (const std::int64_t x : edges(W)) {
      for (const std::int64_t y : edges(H)) {
        SCOPED_TRACE("cells " + std::to_string(count) + ", pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                     ")");
        const box_cells b = cells_of_box(x, y);
        EXPECT_EQ(b.top_left, cell_at_pixel(x, y));
        EXPECT_EQ(b.top_right, cell_at_pixel(x + 24, y));
        EXPECT_EQ(b.bottom_left, cell_at_pixel(x, y + 24));
        EXPECT_EQ(b.bottom_right, cell_at_pixel(x + 24, y + 24));
        EXPECT_EQ(b.centre, cell_at_pixel(x + 12, y + 12));
        const box_ends e = box_top_left_and_centre(std::int32_t(x), std::int32_t(y), current_map_view());
        EXPECT_EQ(e.top_left, b.top_left);
        EXPECT_EQ(e.centre, b.centre);
        EXPECT_EQ(e.col, e.top_left >= 0 ? x / 25 : 0);
        EXPECT_EQ(e.row, e.top_left >= 0 ? y / 25 : 0);
        // A unit there: its cells as set_unit_cells sets them, its new
        // centre taken at once (previous_cell differs).
        u.x = std::int32_t(x);
        u.y = std::int32_t(y);
        u.prev_cell = -5;
        const std::int32_t held = u.cell;
        unit_record want = u;
        set_unit_cells(want);
        std::fill_n(occupancy_plane, count, std::uint8_t(0));
        update_unit_cells(0);
        if (b.top_left < 0) {
          EXPECT_EQ(u.prev_cell, -5);  // off the map: untouched
          continue;
        }
        EXPECT_EQ(u.cell_tl, want.cell_tl);
        EXPECT_EQ(u.cell_tr, want.cell_tr);
        EXPECT_EQ(u.cell_bl, want.cell_bl);
        EXPECT_EQ(u.cell_br, want.cell_br);
        EXPECT_EQ(u.cell, want.cell);
        EXPECT_EQ(u.prev_cell, held);
        // Corners in cover order: top-left, top-right, bottom-right, bottom-left.
        const std::int32_t corners[4] = {b.top_left, b.top_right, b.bottom_right, b.bottom_left};
        for (int k = 0; k < 4; ++k) {
          const std::int32_t c = corners[k];
          EXPECT_EQ(u.under_roof[k], c >= 0 && is_cover(c % W, c / W) ? 1 : 0) << "corner " << k;
        }
        // The mark goes on the centre cell as set_unit_cells has it, where that is on the map.
        const bool marked = want.cell >= 0 && want.cell < count;
        EXPECT_EQ(std::count(occupancy_plane, occupancy_plane + count, std::uint8_t(1)), marked ? 1 : 0);
        if (marked) EXPECT_EQ(occupancy_plane[want.cell], 1);
      }
    }
  }
}

TEST_F(UnitCells, TheCaveEntranceMarkEndsOffATrigger) {
  struct {
    const char* name;
    int side;
    bool trigger;
    std::uint8_t want;
  } cases[] = {{"own unit off a trigger", 0, false, 0},
               {"own unit on a trigger", 0, true, 58},
               {"enemy off a trigger", 1, false, 58}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& u = gen::add_unit(c.side == 1 ? 60 : 0, c.side, 5, 5);
    if (c.trigger) gen::add_trigger(5, 5, 3);
    u.needs_update = 58;
    update_unit_cells(c.side == 1 ? 60 : 0);
    EXPECT_EQ(u.needs_update, c.want);
  }
}

TEST_F(UnitCells, APositionOffTheMapChangesNothing) {
  unit_record& u = gen::add_unit(7, 0, 5, 5);
  for (auto pos : {std::pair{-1, 125}, std::pair{125, -1}, std::pair{W * 25, 125}, std::pair{125, H * 25}}) {
    u.x = pos.first;
    u.y = pos.second;
    const unit_record before = u;
    update_unit_cells(7);
    EXPECT_EQ(u.cell, before.cell);
    EXPECT_EQ(u.prev_cell, before.prev_cell);
    EXPECT_EQ(u.cell_tl, before.cell_tl);
  }
}

TEST_F(UnitCells, TheSelectedUnitsFuseButton) {
  struct {
    const char* name;
    int level;
    bool on_fuse_cell;
    std::uint16_t item;
    std::int16_t carried;
    bool selected;
    std::int32_t before, after;
    int redraws;
  } cases[] = {
      {"on the fuse cell with matches", 5, true, 0, 23, true, 0, 1, 1},
      {"on the fuse cell with a torch", 5, true, 0, 35, true, 2, 3, 1},
      {"on the fuse cell with nothing to light it", 5, true, 0, 7, true, 1, 0, 1},
      {"level 22: the powder trail", 22, false, 41, 23, true, 0, 1, 1},
      {"level 22: the hidden powder trail", 22, false, 41 + 128, 35, true, 0, 1, 1},
      {"the powder trail elsewhere", 21, false, 41, 23, true, 1, 0, 1},
      {"nowhere to light: the bit stays clear", 5, false, 0, 23, true, 0, 0, 0},
      {"not the selected unit", 5, true, 0, 23, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    calls.clear();
    level_number = c.level;
    unit_record& u = gen::add_unit(3, 0, 5, 5);
    u.inventory[4] = c.carried;
    selected_unit = c.selected ? 3 : no_unit;
    powder_charge_cell = c.on_fuse_cell ? gen::cell_of(6, 5) : -1;
    gen::set_item(6, 5, c.item);
    fuse_button_count = c.before;
    u.x = 150;
    update_unit_cells(3);
    EXPECT_EQ(fuse_button_count, c.after);
    EXPECT_EQ(called("redraw_skill_bar"), c.redraws);
    // The second call settles the centre: the button is not looked at.
    fuse_button_count = c.before;
    update_unit_cells(3);
    EXPECT_EQ(fuse_button_count, c.before);
  }
  level_number = 5;
}

TEST_F(UnitCells, TheGoalsCell) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  u.step_x = 312;
  u.step_y = 80;
  EXPECT_EQ(goal_pixel_cell(0), gen::cell_of(12, 3));
  u.step_x = -5;
  EXPECT_EQ(goal_pixel_cell(0), -1);
  EXPECT_EQ(goal_pixel_cell(150), -1);
}

}  // namespace
