// Level 4's hut blown up in the running program, in the party's sight: each
// frame of the explosion drawn over the hut shows in the window, and is kept
// in the save buffer too, so that the frames the renderer draws after it
// (which put back from there the cells that units walking by mark) still
// show it rather than the hut as it stood.
#include <vector>

#include "app/main_windows.h"
#include "gfx/surfaces.h"
#include "missions/demolition.h"
#include "missions/powder_charge.h"
#include "missions/tutorial_state.h"
#include "platform/surface.h"
#include "program_fixture.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/map_planes.h"

namespace {

class BurntHut : public GameProgram {
 protected:
  void SetUp() override { start("4 0"); }
  // The window's picture of a cell of the view (its column and row), as
  // 0xRRGGBB pixels.
  static std::vector<std::uint32_t> shown(int col, int row) {
    const plat::Surface* s = plat::headless_window_image(main_view_window);
    std::vector<std::uint32_t> out(625);
    if (s == nullptr) return out;
    for (int y = 0; y < 25; ++y) plat::display_row_to_rgb(*s, col * 25, row * 25 + y, 25, &out[std::size_t(y) * 25]);
    return out;
  }
};

TEST_F(BurntHut, EachFrameOfTheHutShowsAndIsKeptInTheSaveBuffer) {
  ASSERT_GE(powder_charge_cell, 0);
  scroll_x = gen::level4_hut_x - 2;
  scroll_y = gen::level4_hut_y - 2;
  ASSERT_GE(view_cols, 7);
  ASSERT_GE(view_rows, 7);
  // The hut and the ground round it in full sight.
  for (int y = gen::level4_hut_y - 1; y < gen::level4_hut_y + 5; ++y)
    for (int x = gen::level4_hut_x - 1; x < gen::level4_hut_x + 5; ++x) {
      sight_owner_plane[y * map_width + x] = 1;
      visibility_plane[y * map_width + x] = 70;
    }
  redraw_game_view(1);
  struct cell {
    int col, row;
    std::vector<std::uint32_t> standing;
  };
  std::vector<cell> hut;
  for (int row = 2; row < 6; ++row)
    for (int col = 2; col < 6; ++col) hut.push_back({col, row, shown(col, row)});
  arm_level_demolition();
  for (int i = 0; i < 400 && demolition_countdown != 17; ++i) run_demolition_event();
  ASSERT_EQ(demolition_countdown, 17);  // the first frame of the explosion
  std::vector<std::vector<std::uint32_t>> blowing;
  int changed = 0;
  for (const cell& c : hut) {
    blowing.push_back(shown(c.col, c.row));
    changed += blowing.back() != c.standing ? 1 : 0;
  }
  EXPECT_GT(changed, 8);
  // Units walking over the hut mark its cells; the next frame draws them
  // from the save buffer.
  for (const cell& c : hut) mark_cell_for_redraw(std::int64_t(scroll_y + c.row) * map_width + scroll_x + c.col);
  view_origin_x = scroll_x * 25;
  view_origin_y = scroll_y * 25;
  render_view(0);
  for (std::size_t i = 0; i < hut.size(); ++i) {
    SCOPED_TRACE(std::to_string(hut[i].col) + "," + std::to_string(hut[i].row));
    EXPECT_EQ(shown(hut[i].col, hut[i].row), blowing[i]);
  }
}

}  // namespace
