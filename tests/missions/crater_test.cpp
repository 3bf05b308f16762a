// A crater on the view: the generated crater sheet drawn by the renderer as
// the blast widens, the unit standing in it killed, the marks gone after
// the last frame. The first frame's picture is kept beside the test
// programs as fort_crater.png, to be looked at.
#include <algorithm>
#include <string>
#include <vector>

#include "app/interface_images.h"
#include "missions/craters.h"
#include "temp_folder.h"
#include "tools/gen_art.h"
#include "view/overlay_animation.h"
#include "view/view_fixture.h"

namespace {

class Crater : public MapView {
 protected:
  void SetUp() override {
    MapView::SetUp();
    TempFolder art;
    ASSERT_TRUE(gen::write_explosions(art.path()));
    const std::vector<std::uint8_t> sheet = art.read("vgk/explobig.vgk");
    ASSERT_EQ(sheet.size(), big_explosion_frames.size());
    std::copy(sheet.begin(), sheet.end(), big_explosion_frames.begin());
  }
  void TearDown() override {
    big_explosion_frames.fill(0);
    MapView::TearDown();
  }
  // Frame f of the crater sheet at (x, y) of the back buffer: its clear
  // pixels show the ground the save buffer holds, the others cover it.
  bool crater_frame_at(int f, int x, int y) const {
    int covered = 0;
    for (int i = 0; i < 625; ++i) {
      const int v = big_explosion_frames[std::size_t(f) * 625 + std::size_t(i)];
      const bool ground = back(x + i % 25, y + i / 25) == saved(x + i % 25, y + i / 25);
      if ((v == 0) != ground) return false;
      covered += v != 0;
    }
    return covered > 0;
  }
};

TEST_F(Crater, SixRendersDrawTheWideningRingThenClearTheMarks) {
  constexpr int cx = 9, cy = 7;
  redraw_game_view(1);
  place_crater(cx, cy, false);
  ASSERT_EQ(overlay_animation_active, 1);
  for (int stage = 0; stage < 6; ++stage) {
    SCOPED_TRACE(stage);
    render_view(0);
    // The four quarters of this stage of the blast round the crater's middle.
    for (int q = 0; q < 4; ++q)
      EXPECT_TRUE(crater_frame_at(4 * stage + q, (cx + q % 2) * 25, (cy + q / 2) * 25)) << q;
    if (stage == 4) keep_shot("fort_crater.png");
  }
  // The last frame's marks are cleared; the animation stops on the next frame.
  for (int c = 0; c < W * H; ++c) ASSERT_EQ(overlay_plane[c], 0) << c;
  render_view(0);
  EXPECT_EQ(overlay_animation_active, 0);
}

TEST_F(Crater, TheUnitStandingInACraterDies) {
  constexpr int cx = 9, cy = 7;
  // An enemy on the crater's bottom right quarter, a comrade two cells off.
  unit_record& victim = add_unit(0, 0, 1, (cx + 1) * 25, (cy + 1) * 25);
  occupancy_plane[(cy + 1) * W + cx + 1] = 1;
  unit_record& beside = add_unit(1, 0, 1, (cx + 3) * 25, cy * 25);
  occupancy_plane[cy * W + cx + 3] = 2;
  redraw_game_view(1);
  place_crater(cx, cy, false);
  render_view(0);
  EXPECT_EQ(victim.health, 0);
  EXPECT_EQ(victim.status, 2);
  EXPECT_EQ(beside.status, 0);
  EXPECT_EQ(beside.health, beside.max_health);
}

}  // namespace
