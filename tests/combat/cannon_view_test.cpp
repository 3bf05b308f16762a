// The cannon of the generated skills level in the running program: its
// muzzle flash by the reload counter and the aimed cannon's outline, cut to
// the view, and erased again.
#include "combat/cannons.h"
#include "gfx/colour_table.h"
#include "gfx/surfaces.h"
#include "app/interface_images.h"
#include "program_fixture.h"
#include "tools/gen.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/level_state.h"
#include "world/map_planes.h"

namespace {

class CannonView : public GameProgram {
 protected:
  void SetUp() override {
    start("16 0");
    ASSERT_TRUE(cannon_in_use(0));
    scroll_x = scroll_y = 0;
    // The party has seen the cannon.
    for (const std::int32_t cell : load_cannon(0).tile_cells) visibility_plane[cell] = 1;
  }
  static std::uint16_t at(int x, int y) { return back_buffer[y * surface_pitch + x]; }
  static std::uint16_t saved(int x, int y) { return save_buffer[y * surface_pitch + x]; }
  static void set_reload(int n) {
    cannon_record c = load_cannon(0);
    c.reload = n;
    store_cannon(0, c);
  }
  static void fill_back(std::uint16_t v) { std::fill_n(back_buffer, buffer_pixels, v); }
};

TEST_F(CannonView, TheMuzzleFlashByTheReloadCounter) {
  const cannon_record c = load_cannon(0);
  ASSERT_EQ(c.orientation, 3);
  const std::int32_t muzzle = c.muzzle_y * map_width + c.muzzle_x;
  const int vx = c.muzzle_x * 25, vy = c.muzzle_y * 25;
  constexpr std::uint16_t sentinel = 0x1234;
  for (int counter = 0; counter <= 8; ++counter) {
    SCOPED_TRACE(counter);
    fill_back(sentinel);
    set_reload(counter);
    draw_cannon_tile(muzzle);
    draw_cannon_tile(c.anchor_cell);  // not a muzzle: nothing
    EXPECT_EQ(at((c.anchor_cell % map_width) * 25 + 12, vy + 12), sentinel);
    int flash = 0, background = 0, untouched = 0;
    const std::uint8_t* frame = smoke_sprites.data() + 625 * (80 + 6 * 2 + counter);
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) {
        const std::uint16_t p = at(vx + x, vy + y);
        if (counter <= 4 && frame[y * 25 + x] != 0) flash += p == colour_table[frame[y * 25 + x]];
        background += p == saved(vx + x, vy + y);
        untouched += p == sentinel;
      }
    if (counter <= 4) {
      int drawn = 0;
      for (int i = 0; i < 625; ++i) drawn += frame[i] != 0;
      EXPECT_GT(drawn, 0);
      EXPECT_EQ(flash, drawn);
    } else if (counter == 5) {
      EXPECT_EQ(background, 625);
    } else {
      EXPECT_EQ(untouched, 625);
    }
  }
}

TEST_F(CannonView, TheOutlineIsCutToTheViewAndErasedAgain) {
  const cannon_record c = load_cannon(0);
  constexpr std::uint16_t sentinel = 0x1234;
  const std::uint16_t yellow = 0x7FE2;
  const int l = (c.tile_cells[0] % map_width) * 25, t = (c.tile_cells[0] / map_width) * 25;
  const int r = (c.tile_cells[3] % map_width) * 25 + 24, b = t + 24;
  fill_back(sentinel);
  draw_cannon_frame(0);
  for (int x = l; x <= r; ++x) {
    ASSERT_EQ(at(x, t), yellow) << x;
    ASSERT_EQ(at(x, b), yellow) << x;
  }
  for (int y = t; y <= b; ++y) {
    ASSERT_EQ(at(l, y), yellow) << y;
    ASSERT_EQ(at(r, y), yellow) << y;
  }
  EXPECT_EQ(at(l + 3, t + 3), sentinel);
  EXPECT_EQ(at(l - 1, t), sentinel);
  // Erased from the save copy.
  restore_cannon_aim(0);
  for (int x = l; x <= r; ++x) EXPECT_EQ(at(x, t), saved(x, t)) << x;
  // Half out of the view on the left: the left edge lies on column 0.
  scroll_x = c.tile_cells[0] % map_width + 2;
  fill_back(sentinel);
  draw_cannon_frame(0);
  EXPECT_EQ(at(0, t), yellow);
  EXPECT_EQ(at(0, t + 10), yellow);
  EXPECT_EQ(at(r - scroll_x * 25, t), yellow);
  // Wholly out of the view: nothing.
  scroll_x = c.tile_cells[3] % map_width + 1;
  fill_back(sentinel);
  draw_cannon_frame(0);
  for (int y = 0; y < view_height; ++y) ASSERT_EQ(at(0, y), sentinel) << y;
  // Unexplored ends: the outline stays.
  scroll_x = 0;
  fill_back(sentinel);
  draw_cannon_frame(0);
  visibility_plane[c.tile_cells[3]] = 0;
  restore_cannon_aim(0);
  EXPECT_EQ(at(l, t), yellow);
}

}  // namespace
