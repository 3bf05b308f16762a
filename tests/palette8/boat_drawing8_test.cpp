// The boats in the 256-colour program: the palette index itself is written,
// index 0 left out, the frame cut at each edge of the view.
#include <gtest/gtest.h>

#include "movement/boats.h"
#include "palette8/palette8_fixture.h"
#include "tools/levels/map_builder.h"
#include "tools/levels/map_builder_boats.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "world/map_planes.h"

namespace {

class Boats8 : public ::testing::Test {
 protected:
  void SetUp() override {
    gen::build_map(40, 30);
    target_back_buffer();
    view_width = 700;
    view_height = 500;
    view_cols = 28;
    view_rows = 20;
    scroll_x = scroll_y = 0;
    view_origin_x = view_origin_y = 0;
    sheet.assign(16 * 10000, 0);
    for (int f = 0; f < 16; ++f)
      for (int i = 0; i < 10000; ++i) sheet[std::size_t(f * 10000 + i)] = std::uint8_t(i % 100 == 50 ? 0 : 20 + f);
    canoe_sprites = std::span<std::uint8_t>(sheet.data(), sheet.size());
    disable_all_boats();
  }
  void TearDown() override {
    canoe_sprites = {};
    sprite_target8 = nullptr;
    disable_all_boats();
  }
  View8 view;
  std::vector<std::uint8_t> sheet;
};

TEST_F(Boats8, TheIndexItselfCutAtTheEdges) {
  gen::put_boat(0, 0, 0, 5);
  boat_record& b = boat_records[0];
  struct {
    int x, y, px, py;
    int shows;  // the index expected, 0x11 untouched
  } cases[] = {
      {100, 100, 100, 100, 30},    // heading 5 at rest: frame 10
      {100, 100, 150, 100, 0x11},  // index 0: what was there
      {-40, 100, 0, 120, 30},     {640, 100, 698, 120, 30},
      {640, 100, 699, 120, 0x11},  // never the view's last column
      {100, 460, 120, 498, 30},   {100, 460, 120, 499, 0x11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    view.fill(0x11);
    b.box_x = c.x;
    b.box_y = c.y;
    draw_boats(0);
    EXPECT_EQ(view.at(c.px, c.py), c.shows);
  }
  // The blitter alone: frame 16 of a 16-frame sheet draws nothing.
  view.fill(0x11);
  set_sprite_box(10, 10, 100, 100);
  sprite_frame = 16;
  blit_sprite100(sprite_strip(sheet.data(), sheet.size()));
  EXPECT_EQ(view.at(10, 10), 0x11);
}

}  // namespace
