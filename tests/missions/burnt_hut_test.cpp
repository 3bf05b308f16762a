// Level 4's hut blown up in the running program: each frame of the
// explosion drawn over the hut is kept in the save buffer too, which the
// renderer puts back under the units walking there.
#include "gfx/surfaces.h"
#include "missions/demolition.h"
#include "missions/powder_charge.h"
#include "missions/tutorial_state.h"
#include "program_fixture.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/map_planes.h"

namespace {

class BurntHut : public GameProgram {
 protected:
  void SetUp() override { start("4 0"); }
  // The view's pixels of a cell of the view (its column and row).
  static std::vector<std::uint16_t> cell_pixels(const std::uint16_t* buffer, int col, int row) {
    std::vector<std::uint16_t> out;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) out.push_back(buffer[std::size_t(row * 25 + y) * surface_pitch + col * 25 + x]);
    return out;
  }
};

TEST_F(BurntHut, EachFrameOfTheHutIsKeptInTheSaveBuffer) {
  ASSERT_GE(powder_charge_cell, 0);
  scroll_x = gen::level4_hut_x - 2;
  scroll_y = gen::level4_hut_y - 2;
  ASSERT_GE(view_cols, 7);
  ASSERT_GE(view_rows, 7);
  struct cell {
    int col, row;
    std::vector<std::uint16_t> before;
  };
  std::vector<cell> hut;
  for (int row = 2; row < 6; ++row)
    for (int col = 2; col < 6; ++col) hut.push_back({col, row, cell_pixels(save_buffer, col, row)});
  arm_level_demolition();
  for (int i = 0; i < 400 && demolition_countdown != 17; ++i) run_demolition_event();
  ASSERT_EQ(demolition_countdown, 17);  // the first frame of the explosion
  int changed = 0;
  for (const cell& c : hut) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
    const std::vector<std::uint16_t> saved = cell_pixels(save_buffer, c.col, c.row);
    EXPECT_EQ(saved, cell_pixels(back_buffer, c.col, c.row));
    changed += saved != c.before ? 1 : 0;
  }
  EXPECT_GT(changed, 0);
}

}  // namespace
