// Boats and shadows in the 256-colour program: the canoe's 100 x 100 frames
// drawn with their own indices, index 0 showing what was there, cut at each
// edge of the view by the sprite state; a cut shadow stays under the part
// of the figure that is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "palette8/palette8_fixture.h"
#include "tools/art/art.h"
#include "view/map_blitters.h"
#include "view/sprite_state.h"
#include "view/unit_drawing.h"

namespace {

TEST(Boats8, TheCanoeFramesWholeAndCut) {
  View8 view;
  target_back_buffer();
  std::vector<std::uint8_t> sheet = gen::canoe_sheet();
  ASSERT_EQ(sheet.size(), 16u * 10000u);
  const sprite_strip strip(sheet.data(), sheet.size());
  const int frame = 5;
  auto source = [&](int r, int c) { return sheet[std::size_t(frame * 10000 + r * 100 + c)]; };
  struct cut_case {
    const char* name;
    int x, y, w, h, left, top;
  } cases[] = {
      {"uncut", 10, 20, 100, 100, 0, 0},       {"left edge", 0, 20, 100, 100, 40, 0},
      {"top edge", 10, 0, 100, 100, 0, 30},    {"right edge", 740, 20, 59, 100, 0, 0},
      {"bottom edge", 10, 550, 100, 49, 0, 0}, {"top-left corner", 0, 0, 100, 100, 50, 50},
  };
  for (const cut_case& c : cases) {
    SCOPED_TRACE(c.name);
    view.fill(0x11);
    set_sprite_box(c.x, c.y, c.w, c.h);
    sprite_clip_left = c.left;
    sprite_clip_top = c.top;
    sprite_frame = frame;
    blit_sprite100(strip);
    int drawn = 0, kept = 0;
    for (int r = 0; r < c.h - c.top; ++r)
      for (int col = 0; col < c.w - c.left; ++col) {
        const std::uint8_t s = source(r + c.top, col + c.left);
        const std::uint8_t d = view.at(c.x + col, c.y + r);
        EXPECT_EQ(d, s == 0 ? 0x11 : s) << r << "," << col;
        (s == 0 ? kept : drawn) += 1;
      }
    // Nothing right of or below the drawn part.
    EXPECT_EQ(view.at(c.x + c.w - c.left, c.y), 0x11);
    EXPECT_EQ(view.at(c.x, c.y + c.h - c.top), 0x11);
    EXPECT_GT(drawn, 0);
    EXPECT_GT(kept, 0);
  }
  // Frame 16 lies past the sheet: nothing is drawn.
  view.fill(0x11);
  set_sprite_box(10, 10, 100, 100);
  sprite_clip_left = sprite_clip_top = 0;
  sprite_frame = 16;
  blit_sprite100(strip);
  EXPECT_TRUE(std::all_of(view.back.begin(), view.back.end(), [](std::uint8_t v) { return v == 0x11; }));
  sprite_target8 = nullptr;
}

// A figure cut at the top or the left: its shadow is read from the same cut
// part, so that it lies under what is drawn of the figure.
TEST(Shadows8, ACutShadowFollowsItsFigure) {
  View8 view;
  target_back_buffer();
  // Only rows 10 to 24 and columns 8 to 24 of the frame are covered.
  std::vector<std::uint8_t> frame(625, 0);
  for (int r = 10; r < 25; ++r)
    for (int c = 8; c < 25; ++c) frame[std::size_t(r * 25 + c)] = 9;
  const sprite_strip strip(frame.data(), frame.size());
  struct {
    int left, top;
  } cuts[] = {{0, 10}, {8, 0}, {8, 10}};
  for (const auto& cut : cuts) {
    SCOPED_TRACE(std::to_string(cut.left) + "," + std::to_string(cut.top));
    view.fill(0x11);
    set_sprite_box(0, 0, 25, 25);
    sprite_clip_left = cut.left;
    sprite_clip_top = cut.top;
    sprite_frame = 0;
    draw_shadow_frame(strip);
    // Row 0 of the drawn part is a covered row when the cut took the bare
    // rows: every other pixel of it is shaded.
    const int covered_col = cut.left == 0 ? 8 : 0;
    if (cut.top == 10) EXPECT_TRUE(view.at(covered_col, 0) == 46 || view.at(covered_col + 1, 0) == 46);
    if (cut.left == 8) EXPECT_TRUE(view.at(0, 10 - cut.top) == 46 || view.at(1, 10 - cut.top) == 46);
    // Nothing over the bare part left in the drawn rectangle.
    if (cut.left == 0) EXPECT_EQ(view.at(3, 24 - cut.top), 0x11);
    if (cut.top == 0) EXPECT_EQ(view.at(5, 3), 0x11);
  }
  sprite_clip_left = sprite_clip_top = 0;
  sprite_target8 = nullptr;
}

}  // namespace
