// A crater on the view: the generated crater sheet drawn by the renderer as
// the blast widens, the unit standing in it killed, the marks gone after
// the last frame; and the frame each overlay value draws. The first frame's
// picture is kept beside the test programs as fort_crater.png, to be looked
// at.
#include <algorithm>
#include <string>
#include <vector>

#include "app/interface_images.h"
#include "missions/craters.h"
#include "missions/trigger_objects.h"
#include "temp_folder.h"
#include "tools/art/art.h"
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
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(crater_frame_at(4 * stage + q, (cx + q % 2) * 25, (cy + q / 2) * 25)) << q;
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

// An overlay value with a frame draws it on its cell: 1..109 smoke,
// 128..135 rubble, 200..231 crater; the others draw nothing. Every value
// marks its cell for redraw. Each sheet's frame f is painted with palette
// index 16 + f here, so that the pixels tell sheet and frame apart.
TEST_F(Crater, OverlayValuesWithAFrameAreDrawn) {
  auto paint = [](std::uint8_t* sheet, std::size_t bytes, int first) {
    for (std::size_t i = 0; i < bytes; ++i) sheet[i] = std::uint8_t(first + int(i / 625));
  };
  paint(smoke_sprites.data(), smoke_sprites.size(), 16);
  paint(small_explosion_frames.data(), small_explosion_frames.size(), 140);
  paint(big_explosion_frames.data(), big_explosion_frames.size(), 160);
  constexpr int cx = 3, cy = 3;
  const std::int32_t c = cy * W + cx;
  const std::vector<std::uint16_t> before(back_buffer, back_buffer + buffer_pixels);
  for (int v = 1; v <= 253; ++v) {
    SCOPED_TRACE(v);
    std::copy(before.begin(), before.end(), back_buffer);
    overlay_plane[c] = std::uint8_t(v);
    visibility_plane[c] = 0;
    draw_overlay_cell(c);
    EXPECT_GE(visibility_plane[c], 71);
    int index = -1;
    if (v <= 109) index = 16 + v;
    else if (v >= 128 && v <= 135) index = 140 + v - 128;
    else if (v >= 200 && v <= 231) index = 160 + v - 200;
    int same = 0, shown = 0;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) {
        const int px = cx * 25 + x, py = cy * 25 + y;
        same += back(px, py) == before[std::size_t(py * surface_pitch + px)];
        shown += index >= 0 && back(px, py) == colour_table[std::size_t(index)];
      }
    if (index >= 0) EXPECT_EQ(shown, 625);
    else EXPECT_EQ(same, 625);
    // Nothing beside the cell.
    EXPECT_EQ(back(cx * 25 - 1, cy * 25), before[std::size_t(cy * 25 * surface_pitch + cx * 25 - 1)]);
    EXPECT_EQ(back(cx * 25 + 25, cy * 25), before[std::size_t(cy * 25 * surface_pitch + cx * 25 + 25)]);
  }
  overlay_plane[c] = 0;
  smoke_sprites.fill(0);
  small_explosion_frames.fill(0);
  // Off the map nothing happens.
  draw_overlay_cell(-1);
  draw_overlay_cell(W * H);
}

}  // namespace
