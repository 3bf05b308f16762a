// The cave's animated tiles: each drawer paints its tile in phase 0 and the
// frame of its sheet for the clock's phase 1 or 2, and nothing for a frame
// past what the cave's sheet loaded or past the buffer holding it.
#include <vector>

#include "view/animation_clocks.h"
#include "view/view_fixture.h"
#include "world/cave_animation.h"

namespace {

// Every pixel of frame f is 0x1000 + f, so the drawn frame can be read back;
// the buffer is filled whole, also past the part a cave sheet loads.
void number_frames(std::vector<std::uint8_t>& sheet) {
  for (std::size_t at = 0; at + 1 < sheet.size(); at += 2) {
    const std::uint16_t p = std::uint16_t(0x1000 + at / 1250);
    sheet[at] = std::uint8_t(p & 255);
    sheet[at + 1] = std::uint8_t(p >> 8);
  }
}

constexpr int ground = -2;   // the cell's own tile
constexpr int nothing = -1;  // the cell keeps what it showed

class CaveDrawers : public MapView {
 protected:
  void SetUp() override {
    MapView::SetUp();
    underground = 1;
    for (auto* sheet : {&water_anim_tiles, &interior_tiles, &foreground_tiles, &terrain_anim_tiles})
      number_frames(*sheet);
  }
  void TearDown() override {
    underground = 0;
    phase3_counter = phase9_counter = 0;
    water_anim_tiles.assign(125000, 0);
    MapView::TearDown();
  }

  static constexpr std::int32_t cell = 3 * W + 4;
  static constexpr int mx = 4 * 25 + 12, my = 3 * 25 + 12;  // the cell's middle

  // Draws tile with one drawer at a clock value; the frame seen, ground or nothing.
  int drawn(char drawer, int tile, int clock) {
    std::fill(back_buffer, back_buffer + buffer_pixels, std::uint16_t(0x1111));
    tile_plane[cell] = std::uint16_t(tile);
    phase3_counter = std::uint8_t(clock % 3);
    phase9_counter = std::uint8_t(clock);
    switch (drawer) {
      case 'a': draw_animated_tile_a(cell); break;
      case 'b': draw_animated_tile_b(cell); break;
      case 'c': draw_animated_tile_c(cell); break;
      case 'd': draw_animated_tile_d(cell); break;
    }
    const std::uint16_t p = back(mx, my);
    if (p == 0x1111) return nothing;
    if (p == gen::tile_pixel("tiles/grass.vgk", tile, 12, 12)) return ground;
    EXPECT_EQ(saved(mx, my), p);  // drawn into both buffers
    return p - 0x1000;
  }
};

TEST_F(CaveDrawers, FramesPastTheLoadedSheetOrTheBufferDrawNothing) {
  struct {
    char drawer;
    int tile, clock, frame;
  } cases[] = {
      // a: rivers, 100 frames, every step.
      {'a', 473, 0, ground},
      {'a', 473, 1, 0},
      {'a', 522, 1, 49},
      {'a', 522, 2, 99},
      {'a', 523, 2, nothing},
      {'a', 472, 1, nothing},
      // b: 70 frames in a buffer of 203: the second set stops at 1133.
      {'b', 1114, 3, 0},
      {'b', 1133, 6, 69},
      {'b', 1134, 6, nothing},
      {'b', 1148, 6, nothing},
      {'b', 1114, 0, ground},
      {'b', 1114, 4, nothing},
      // c: 120 frames.
      {'c', 1054, 3, 0},
      {'c', 1054, 6, 50},
      {'c', 1113, 6, 109},
      {'c', 1124, 6, nothing},
      // d: the light stones' 28 frames in a buffer of 76: no second set.
      {'d', 692, 3, 0},
      {'d', 705, 3, 13},
      {'d', 719, 3, 27},
      {'d', 720, 3, nothing},
      {'d', 692, 6, nothing},
      {'d', 705, 6, nothing},
      {'d', 692, 0, ground},
      {'d', 692, 5, nothing},
  };
  for (const auto& c : cases)
    EXPECT_EQ(drawn(c.drawer, c.tile, c.clock), c.frame) << c.drawer << " " << c.tile << " clock " << c.clock;

  // A buffer smaller than the sheet (its own allocation, so the sanitizer
  // sees any read past it): frames past its end draw nothing.
  water_anim_tiles = std::vector<std::uint8_t>(10 * 1250);
  number_frames(water_anim_tiles);
  EXPECT_EQ(drawn('a', 482, 1), 9);
  EXPECT_EQ(drawn('a', 483, 1), nothing);
  EXPECT_EQ(drawn('a', 473, 2), nothing);
  water_anim_tiles.clear();
  water_anim_tiles.shrink_to_fit();
  EXPECT_EQ(drawn('a', 473, 1), nothing);
}

}  // namespace
