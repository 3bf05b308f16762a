// The close-up windows: the 5 x 5 area kept inside the map, what is drawn
// into the window's surface, and nothing anywhere else.
#include <vector>

#include "movement/unit_side_record.h"
#include "ui/hawk_view.h"
#include "view/closeup_drawing.h"
#include "view/closeup_state.h"
#include "view_fixture.h"

namespace {

class Closeup : public MapView {
 protected:
  void SetUp() override {
    MapView::SetUp();
    for (int c = 0; c < W * H; ++c) tile_plane[c] = std::uint16_t(1 + c % 200);
    current_closeup = 2;
    roof_lift_flag = 1;
    roof_lifted.fill(0);
  }
  void TearDown() override {
    current_closeup = 0;
    MapView::TearDown();
  }
  // The window is wider and taller than the area, so that a write outside
  // it shows.
  FakeWindow window{13, 170, 190, 0x1111};
  std::uint16_t win(int x, int y) const { return window.at(x, y); }
  // The ground tile of a map cell at area cell (i, j).
  bool ground_shown(int cell, int i, int j) const {
    return win(25 * i + 13, 25 * j + 18 + 3) == gen::tile_pixel("tiles/grass.vgk", tile_plane[cell], 13, 3);
  }
};

TEST_F(Closeup, TheAreaStaysOneCellInsideTheMap) {
  struct Case {
    int col, row, left, top;
  } cases[] = {{0, 0, 1, 1},    {19, 15, 14, 10}, {10, 8, 8, 6}, {15, 11, 14, 10},
               {14, 10, 12, 8}, {1, 14, 1, 10},   {2, 3, 1, 1}};
  for (const Case& c : cases) {
    add_unit(0, 0, 0, c.col * 25, c.row * 25);
    closeup_unit[2] = 0;
    render_hawk_view();
    EXPECT_EQ(closeup_left[2], c.left) << c.col << "," << c.row;
    EXPECT_EQ(closeup_top[2], c.top) << c.col << "," << c.row;
    EXPECT_TRUE(ground_shown(c.top * W + c.left, 0, 0));
    EXPECT_TRUE(ground_shown((c.top + 4) * W + c.left + 4, 4, 4));
    EXPECT_LE(closeup_left[2] + 4, W - 2);
    EXPECT_LE(closeup_top[2] + 4, H - 2);
    // The main view's drawing target is back.
    EXPECT_EQ(sprite_target, back_buffer);
  }
  // A unit that is no slot, or a cell off the map, draws nothing.
  closeup_unit[2] = 199;
  closeup_left[2] = closeup_top[2] = 7;
  render_hawk_view();
  EXPECT_EQ(closeup_left[2], 7);
  unit_table[0].cell = W * H + 5;
  closeup_unit[2] = 0;
  render_hawk_view();
  EXPECT_EQ(closeup_left[2], 7);
}

TEST_F(Closeup, DrawingTouchesNeitherBufferNorAnythingOutsideTheArea) {
  for (int i = 0; i < buffer_pixels; ++i) {
    back_buffer[i] = std::uint16_t(i * 7);
    save_buffer[i] = std::uint16_t(i * 13);
  }
  const std::vector<std::uint16_t> back_before(back_buffer, back_buffer + buffer_pixels);
  const std::vector<std::uint16_t> save_before(save_buffer, save_buffer + buffer_pixels);
  // The area (left 8, top 6) round the first unit; others half out of it on
  // every side, with a hit flash, firing, swimming, lying dead, in a tree.
  unit_record& centre = add_unit(0, 0, 0, 10 * 25, 8 * 25);
  centre.selected = 1;
  add_unit(1, 0, 1, 8 * 25 - 12, 6 * 25 - 12).hit_flash = 112;
  unit_record& right = add_unit(2, 1, 0, 12 * 25 + 14, 8 * 25);
  right.hit_flash = 110;
  right.weapon_kind = 3;
  right.action = 3;
  add_unit(3, 2, 3, 10 * 25, 10 * 25 + 16).skill_active[10] = 2;  // swimming
  unit_record& body = add_unit(4, 0, 0, 12 * 25 + 20, 10 * 25 + 20);
  body.status = 2;
  unit_record& treed = add_unit(5, 0, 3, 9 * 25, 7 * 25);
  tile_plane[7 * W + 9] = 300;
  treed.under_roof[0] = 1;
  treed.cell_tl = 7 * W + 9;
  add_unit(6, 0, 3, 14 * 25, 8 * 25);  // wholly outside
  item_plane[9 * W + 11] = 4;
  item_plane[6 * W + 8] = 300 + 19;  // a body by item code
  closeup_unit[2] = 0;
  for (int frame = 0; frame < 6; ++frame) render_hawk_view();
  EXPECT_EQ(closeup_left[2], 8);
  EXPECT_EQ(closeup_top[2], 6);
  EXPECT_TRUE(std::equal(back_before.begin(), back_before.end(), back_buffer));
  EXPECT_TRUE(std::equal(save_before.begin(), save_before.end(), save_buffer));
  int outside = 0, inside_changed = 0;
  for (int y = 0; y < 190; ++y)
    for (int x = 0; x < 170; ++x) {
      const bool area = x < 125 && y >= 18 && y < 18 + 125;
      if (!area && win(x, y) != 0x1111) ++outside;
      if (area && win(x, y) != 0x1111) ++inside_changed;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(inside_changed, 125 * 125);  // the ground covers the area
  // The centre unit's figure is drawn over its ground.
  const auto frame = gen::unit_frame(0, unit_table[0].last_frame);
  int figure = 0, matched = 0;
  for (int i = 0; i < 625; ++i) {
    if (frame[std::size_t(i)] == 0) continue;
    ++figure;
    matched += win(50 + i % 25, 50 + 18 + i / 25) == colour_table[frame[std::size_t(i)]];
  }
  EXPECT_GT(figure, 50);
  EXPECT_GT(matched, figure / 2);
  // The close-up leaves the view origin at its area; the tick sets it back.
  EXPECT_EQ(view_origin_x, 8 * 25);
  EXPECT_EQ(view_origin_y, 6 * 25);
}

TEST_F(Closeup, ABuildingShowsItsRoofUnlessAPartyMemberIsInside) {
  for (int y = 7; y < 9; ++y)
    for (int x = 10; x < 12; ++x) {
      tile_plane[y * W + x] = 434;
      region_plane[y * W + x] = 3;
    }
  struct Case {
    int side, building;
    bool lifted;
  } cases[] = {{-1, 0, false}, {0, 3, true}, {3, 3, false}, {0, 0, false}};
  for (const Case& c : cases) {
    roof_lifted.fill(0);
    std::memset(sight_owner_plane, 1, std::size_t(plane_cell_capacity));
    std::memset(occupancy_plane, 0, std::size_t(plane_cell_capacity));
    add_unit(0, 0, 0, 10 * 25, 8 * 25);
    closeup_unit[2] = 0;
    if (c.side >= 0) {
      unit_record& u = add_unit(1, 0, c.side, 10 * 25, 7 * 25);
      u.building = std::int8_t(c.building);
      occupancy_plane[7 * W + 10] = 2;
    } else {
      unit_table[1].status = 1;
    }
    render_hawk_view();
    // Cell (11, 8) is area cell (3, 2): no unit covers it.
    const std::uint16_t p = win(3 * 25 + 22, 2 * 25 + 18 + 20);
    const std::uint16_t floor = gen::tile_pixel("16bitvgk/hutfloor.vgk", 7, 22, 20);
    const std::uint16_t roof = gen::tile_pixel("tiles/grass.vgk", 434, 22, 20);
    EXPECT_EQ(p, c.lifted ? floor : roof) << c.side << "," << c.building;
    EXPECT_EQ(sight_owner_plane[8 * W + 11], c.lifted ? 199 : 0) << c.side;
    EXPECT_EQ(roof_lifted[3], c.lifted ? 1 : 0);
  }
}

}  // namespace
