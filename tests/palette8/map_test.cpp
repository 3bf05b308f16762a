// The map view's blitters on byte surfaces: tiles, dithered and rotated
// frames, the fog, the tiles of both buffers, the paddlers and the shadows.
#include <gtest/gtest.h>

#include "app/interface_images.h"
#include "palette8/blitters8.h"
#include "palette8_fixture.h"
#include "view/map_blitters.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/game_options.h"
#include "world/unit_table.h"

namespace {

class Map8 : public ::testing::Test {
 protected:
  void SetUp() override {
    target_back_buffer();
    set_sprite_box(100, 100, 25, 25);
    sprite_frame = 0;
  }
  void TearDown() override {
    sprite_target = nullptr;
    sprite_target8 = nullptr;
    fog_of_war_mode = 0;
  }
  sprite_strip strip(const std::vector<std::uint8_t>& s) const { return sprite_strip(s.data(), s.size()); }
  View8 view;
  std::vector<std::uint8_t> frame = numbered_frame(25, 25);
};

TEST_F(Map8, DitheredTilesCountTheirParityAcrossRows) {
  blit_tile_dithered(strip(frame));
  EXPECT_EQ(view.at(100, 100), frame[0]);
  EXPECT_EQ(view.at(101, 100), 0x11);
  EXPECT_EQ(view.at(124, 100), frame[24]);
  EXPECT_EQ(view.at(100, 101), 0x11);  // 25 columns: the second row starts undrawn
  EXPECT_EQ(view.at(101, 101), frame[26]);
  // Cut by one column at the left: 24 columns a row, the same columns every row.
  view.fill(0x11);
  set_sprite_box(200, 200, 25, 25);
  sprite_clip_left = 1;
  blit_tile_dithered(strip(frame));
  EXPECT_EQ(view.at(200, 200), frame[1]);
  EXPECT_EQ(view.at(200, 201), frame[26]);  // whole frame rows on
  EXPECT_EQ(view.at(201, 201), 0x11);
}

TEST_F(Map8, FogTilesAndTheTilesOfBothBuffers) {
  std::vector<std::uint8_t> fog = strip_of(70, 25, 25);
  std::copy(fog.begin(), fog.end(), fog_tiles.begin());
  struct Case {
    int frame, option, x;
    bool drawn;
  } cases[] = {{69, 0, 0, true}, {70, 0, 0, false}, {3, 1, 0, false}, {3, 2, 0, true}, {3, 0, -1, false}};
  for (const Case& c : cases) {
    view.fill(0x11);
    fog_of_war_mode = std::uint8_t(c.option);
    set_sprite_box(c.x, 10, 25, 25);
    sprite_frame = c.frame;
    blit_fog_tile();
    EXPECT_EQ(view.at(5, 15), c.drawn ? c.frame + 1 : 0x11) << c.frame << " option " << c.option;
  }
  // blit_tile8 copies every pixel, index 0 too, into both buffers.
  frame[0] = 0;
  set_sprite_box(300, 300, 25, 25);
  sprite_frame = 0;
  blit_tile8(strip(frame));
  EXPECT_EQ(view.at(300, 300), 0);
  EXPECT_EQ(view.saved(300, 300), 0);
  EXPECT_EQ(view.saved(324, 324), frame[624]);
  set_sprite_box(790, 300, 25, 25);
  blit_tile8(strip(frame));  // would cross the buffer's edge: nothing
  EXPECT_EQ(view.saved(799, 300), 0x22);
}

TEST_F(Map8, RotatedFramesAndPaddlers) {
  sprite_clip_top = 3;
  blit_unit_frame_rotated(strip(frame));
  // Destination row r shows source row 24 - 3 - r; column c source column 24 - c.
  EXPECT_EQ(view.at(100, 100), frame[21 * 25 + 24]);
  EXPECT_EQ(view.at(124, 121), frame[0]);
  EXPECT_EQ(view.at(100, 122), 0x11);
  // A paddler 10 pixels left of the view: 25 columns from source column 10 at x 0.
  view_width = 762;
  view_height = 550;
  view_origin_x = view_origin_y = 0;
  unit_table[3] = unit_record{};
  unit_table[3].x = -10;
  unit_table[3].y = 40;
  std::vector<std::uint8_t> canoe = numbered_frame(35, 35);
  blit_sprite35(strip(canoe), 3, 100);
  EXPECT_EQ(view.at(0, 40), canoe[10]);
  EXPECT_EQ(view.at(24, 40), canoe[34]);
  EXPECT_EQ(view.at(25, 40), 0x11);
  EXPECT_EQ(sprite_width - sprite_clip_left, 25);
}

TEST_F(Map8, ShadowsShadeEveryOtherCoveredPixel) {
  view.fill(0x11);
  blit_unit_frame(strip(frame));  // the unit's own picture is not what a shadow reads
  view.fill(0x11);
  frame[1] = 0;
  draw_shadow_frame(strip(frame));
  EXPECT_EQ(view.at(100, 100), 46);
  EXPECT_EQ(view.at(101, 100), 0x11);
  EXPECT_EQ(view.at(102, 100), 46);
  EXPECT_EQ(view.at(100, 101), 0x11);  // the toggle runs on across the row
  EXPECT_EQ(view.at(101, 101), 46);
  // The cast shadow: turned over, every other row skipped, one pixel right a row.
  view.fill(0x11);
  view_width = 762;
  view_height = 550;
  set_sprite_box(200, 200, 25, 25);
  draw_shadow_frame_skewed(strip(numbered_frame(25, 25)));
  int shaded_rows = 0;
  for (int y = 200; y < 230; ++y) {
    int first = -1;
    for (int x = 190; x < 240; ++x)
      if (view.at(x, y) == 46 && first < 0) first = x;
    if (first >= 0) {
      EXPECT_EQ(first, 200 + (y - 200)) << y;
      ++shaded_rows;
    }
  }
  EXPECT_EQ(shaded_rows, 25 / 2 + 2);
  EXPECT_EQ(view.at(201, 200), 0x11);  // every other pixel
}

}  // namespace
