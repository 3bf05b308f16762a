// Stretching pictures onto quads: doubling, and the clip's top and bottom.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/image_blit.h"

namespace {

// A picture whose texels tell their place: the row's low five bits, the column's low five bits,
// then the column's higher bits. The constant 4 keeps a texel from being 0x3E0, which is keyed and
// would not be drawn; column 31 of row 0 is 0x3E4. Bit 15 stays clear too.
std::vector<std::uint16_t> texels(int w, int h) {
  std::vector<std::uint16_t> s(std::size_t(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s[std::size_t(y * w + x)] = std::uint16_t(((y & 31) << 10) | ((x & 31) << 5) | 4 | (x >> 5));
  return s;
}

TEST(Quads, StretchingDoublesEveryTexel) {
  const auto src = texels(100, 50);
  // No texel has bit 15 set, so a pixel that was not written stands out.
  std::vector<std::uint16_t> target(200 * 100, 0x8001);
  const plat::Rect trect{0, 0, 200, 100};
  ASSERT_EQ(blit_image_rect(target.data(), &trect, nullptr, nullptr, {0, 0, 200, 100}, src.data(), {0, 0, 100, 50}, 0),
            1);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      ASSERT_EQ(target[std::size_t(y * 200 + x)], src[std::size_t((y / 2) * 100 + x / 2)]) << x << "," << y;
}

TEST(Quads, ClipTopIsWalkedAndClipBottomEndsTheWalk) {
  const auto src = texels(100, 50);
  std::vector<std::uint16_t> whole(200 * 100, 1), clipped(200 * 100, 1);
  const plat::Rect trect{0, 0, 200, 100};
  // Target rows 20 and 21 both show source row 10, so a top of 21 starts halfway through a doubled
  // row.
  const plat::Rect clip{0, 21, 200, 57};
  blit_image_rect(whole.data(), &trect, nullptr, nullptr, {0, 0, 200, 100}, src.data(), {0, 0, 100, 50}, 0);
  blit_image_rect(clipped.data(), &trect, nullptr, &clip, {0, 0, 200, 100}, src.data(), {0, 0, 100, 50}, 0);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; x += 7) {
      const std::size_t i = std::size_t(y * 200 + x);
      ASSERT_EQ(clipped[i], (y >= 21 && y < 57) ? whole[i] : 1) << x << "," << y;
    }
}

TEST(Quads, EntryPointsKeepToTheTarget) {
  const std::vector<std::uint16_t> src = {1, 2, 3, 0x8000, 0x3E0, 6};  // 3 x 2
  std::vector<std::uint16_t> t(5 * 4, 9);
  const blit_target target{t.data(), 5, 4, {0, 0, 500, 400}};  // a clip beyond the target is cut to it
  blit_transparent(target, {3, 3}, 3, 2, src.data());
  EXPECT_EQ(t[3 * 5 + 3], 1);
  EXPECT_EQ(t[3 * 5 + 4], 2);
  // Only the source's lower row, from its second texel, lands on the target.
  blit_transparent(target, {-1, -1}, 3, 2, src.data());
  EXPECT_EQ(t[0], 9);  // 0x3E0 is keyed
  EXPECT_EQ(t[1], 6);
  const plat::Point quad[4] = {{0, 0}, {6, 0}, {6, 4}, {0, 4}};
  const plat::Point tex[4] = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
  std::vector<std::uint16_t> u(5 * 4, 9);
  fill_textured_quad(blit_target{u.data(), 5, 4, {0, 0, 5, 4}}, 4, quad, tex, src.data(), 3, 2);
  // The 3 x 2 picture is doubled to 6 x 4 and the sixth column is cut off. In the lower two rows
  // the texels 0x8000 and 0x3E0 leave the 9s in place.
  EXPECT_EQ(u, (std::vector<std::uint16_t>{1, 1, 2, 2, 3, 1, 1, 2, 2, 3, 9, 9, 9, 9, 6, 9, 9, 9, 9, 6}));
}

}  // namespace
