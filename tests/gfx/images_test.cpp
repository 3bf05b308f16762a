/*
 * Draws TGA files into a fake view or window and compares the pixels with the generated ones, and
 * checks the file probe, the colour conversions and the quad blitter beside it. Most tests write a
 * generated file to a temporary folder and load it by a relative name. The loader gets just a
 * window number, 100 for the view, so the fake must exist before the call. The view starts filled
 * with 0x1234 and windows with 0x1111, so those values mark pixels that were left alone. The last
 * test lays the bottom panels over a PCX picture.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "gfx/colour_convert.h"
#include "gfx/image_blit.h"
#include "gfx/image_reader.h"
#include "gfx/pcx.h"
#include "gfx_fixture.h"
#include "platform/files.h"
#include "temp_folder.h"
#include "tools/art/graphics.h"

namespace {

// A pixel is left out when bit 15 is set or when it is pure green, 0x3E0; 0x3E1 is drawn. The
// tests use this to tell where the old contents must show through.
bool keyed(std::uint16_t p) { return (p & 0x8000) != 0 || p == 0x3E0; }

class Images : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plat::set_current_folder(game.path())); }
  TempFolder game;
};

// Checks a w x h picture placed unscaled at (x, y) of the view.
void expect_placed(const FakeView& v, const std::vector<std::uint16_t>& px, int w, int h, int x, int y) {
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const std::uint16_t p = px[std::size_t(r * w + c)];
      ASSERT_EQ(v.at(x + c, y + r), keyed(p) ? 0x1234 : p) << c << "," << r;
    }
}

TEST_F(Images, BottomPanelLandsOnItsRectangle) {
  FakeView view(800, 600, 800, 560);
  const auto px = gen::tga_pattern(600, 34, 1);
  game.write("tga/bottom.tga", gen::tga16_file(600, 34, px, gen::tga_order::bottom_up, false));
  // Right and bottom are exclusive, so the rectangle is exactly 600 x 34 and nothing is scaled;
  // its first row is 560 - 34 = 526.
  const plat::Rect place{0, 560 - 34, 600, 560};
  ASSERT_EQ(load_image_into_window(100, nullptr, ".\\tga\\bottom.tga", &place, 0), 1);
  expect_placed(view, px, 600, 34, 0, 526);
  EXPECT_EQ(view.at(0, 525), 0x1234);
  EXPECT_EQ(view.at(600, 530), 0x1234);
  EXPECT_EQ(view.at(0, 560), 0x1234);
}

TEST_F(Images, SmallPanelIsStretchedByPixelDoubling) {
  FakeView view;
  const auto px = gen::tga_pattern(300, 17, 3);
  game.write("tga/small.tga", gen::tga16_file(300, 17, px, gen::tga_order::bottom_up, false));
  const plat::Rect place{0, 600 - 34, 600, 600};
  ASSERT_EQ(load_image_into_window(100, nullptr, "tga/small.tga", &place, 0), 1);
  for (int r = 0; r < 34; ++r)
    for (int c = 0; c < 600; ++c) {
      // Each texel covers 2 x 2 pixels: view pixel (5, 569) has r = 3 and c = 5 and comes from
      // column 2 of row 1. A keyed texel leaves its whole block untouched.
      const std::uint16_t p = px[std::size_t((r / 2) * 300 + c / 2)];
      ASSERT_EQ(view.at(c, 566 + r), keyed(p) ? 0x1234 : p) << c << "," << r;
    }
}

TEST_F(Images, FileVariantsDecodeAlike) {
  const int w = 37, h = 11;
  auto px = gen::tga_pattern(w, h, 9);
  for (int i = 0; i < 12; ++i) px[std::size_t(40 + i)] = 0x1111;  // a run for the coder
  std::vector<std::uint32_t> rgb(px.size());
  std::vector<std::uint16_t> px24(px.size());
  for (std::size_t i = 0; i < px.size(); ++i) {
    // Widening by a shift of 3 leaves the low bits zero, so cutting back to 5 bits returns the
    // same value. With bit 15 dropped, a pixel keyed by that bit alone is expected to be drawn
    // from the 24-bit file.
    const int r = ((px[i] >> 10) & 31) << 3, g = ((px[i] >> 5) & 31) << 3, b = (px[i] & 31) << 3;
    rgb[i] = std::uint32_t(r | (g << 8) | (b << 16));
    px24[i] = std::uint16_t(px[i] & 0x7FFF);  // 24-bit files have no key bit
  }
  struct Case {
    const char* name;
    gen::bytes file;
    const std::vector<std::uint16_t>* want;
  } cases[] = {
      {"bu.tga", gen::tga16_file(w, h, px, gen::tga_order::bottom_up, false), &px},
      {"td.tga", gen::tga16_file(w, h, px, gen::tga_order::top_down, false), &px},
      {"rle.tga", gen::tga16_file(w, h, px, gen::tga_order::bottom_up, true), &px},
      {"rgb.tga", gen::tga24_file(w, h, rgb, gen::tga_order::bottom_up), &px24},
  };
  for (Case& c : cases) {
    game.write(c.name, c.file);
    // A new view for each file, so that pixels left by the one before cannot pass for this one's.
    FakeView view(64, 32, 64, 32);
    ASSERT_EQ(load_image_into_window(100, nullptr, c.name, nullptr, 0), 1) << c.name;
    expect_placed(view, *c.want, w, h, 0, 0);
  }
}

TEST_F(Images, RefusedAndHostileFiles) {
  const auto px = gen::tga_pattern(8, 4, 2);
  gen::bytes good = gen::tga16_file(8, 4, px, gen::tga_order::top_down, true);
  // Byte 2 is the image type. The good file is run-length coded true colour, type 10; 9 and 11 are
  // the coded palette and grey kinds, which must be refused with the view untouched.
  for (int type : {9, 11}) {
    gen::bytes f = good;
    f[2] = std::uint8_t(type);
    game.write("refused.tga", f);
    FakeView view(64, 32, 64, 32);
    EXPECT_EQ(load_image_into_window(100, nullptr, "refused.tga", nullptr, 0), 0);
    EXPECT_EQ(view.back, std::vector<std::uint16_t>(view.back.size(), 0x1234));
  }
  gen::bytes huge = good;
  huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;  // 65535 x 65535 with a few bytes of data
  gen::bytes runs = good;
  // The 18-byte header stays and hand-made packets follow. 0xFF announces a run of 0x7F + 1 = 128
  // pixels, here of 0x0421.
  runs.resize(18);
  for (int i = 0; i < 4; ++i) runs.insert(runs.end(), {0xFF, 0x21, 0x04});  // runs of 128 on rows of 8
  gen::bytes literals = good;
  literals.resize(18);
  // 0x0B is a packet of 11 + 1 literal pixels, 0x0401 to 0x040C. Columns 0 to 7 take the first
  // eight; the last four must be read and dropped, or the next packet would be looked for in the
  // middle of pixel data.
  literals.insert(literals.end(), {0x0B});  // 12 literal pixels over a row of 8
  for (int i = 0; i < 12; ++i) literals.insert(literals.end(), {std::uint8_t(i + 1), 0x04});
  literals.insert(literals.end(), {0x07});  // the second row starts after all 12
  for (int i = 0; i < 8; ++i) literals.insert(literals.end(), {0x55, 0x05});
  struct Case {
    const char* name;
    gen::bytes file;
    int result;
  } cases[] = {
      {"trunc.tga", gen::bytes(good.begin(), good.begin() + 25), 1},
      {"huge.tga", huge, 0},  // beyond what the reader decodes: no memory
      {"runs.tga", runs, 1},
      {"literals.tga", literals, 1},
      {"tiny.tga", gen::bytes(good.begin(), good.begin() + 10), 0},  // too short for a TGA
      {"empty.tga", {}, 0},
  };
  // The truncated file keeps 7 bytes after its header and still counts as loaded; a file shorter
  // than the header does not.
  for (Case& c : cases) {
    game.write(c.name, c.file);
    FakeView view(64, 32, 64, 32);
    EXPECT_EQ(load_image_into_window(100, nullptr, c.name, nullptr, 0), c.result) << c.name;
  }
  FakeView view(64, 32, 64, 32);
  ASSERT_EQ(load_image_into_window(100, nullptr, "literals.tga", nullptr, 0), 1);
  EXPECT_EQ(view.at(7, 0), 0x0408);  // the first packet's writes stop at the row end
  EXPECT_EQ(view.at(0, 1), 0x0555);  // the second row is read after its 12 pixels
  EXPECT_EQ(view.at(8, 0), 0x1234);
  EXPECT_EQ(view.at(0, 2), 0x1234);  // rows the file never fills stay transparent
}

TEST_F(Images, RandomHeadersAndBodiesStayInTheirBuffers) {
  // A fixed seed gives the same files on each run, so a failing round can be repeated.
  std::mt19937 rng(56);
  auto random_file = [&](std::size_t size) {
    gen::bytes b(size);
    for (auto& x : b) x = std::uint8_t(rng());
    return b;
  };
  const std::array<int, 4> depths = {16, 24, 32, 8};
  const std::array<int, 4> pcx_flags = {0, 4, 0x6004, 0x0804};
  for (int round = 0; round < 40; ++round) {
    // At least the 18 header bytes, so the patches below stay inside the vector.
    gen::bytes tga = random_file(18 + rng() % 3000);
    tga[2] = std::uint8_t(round % 3 == 0 ? 2 : 10);
    tga[16] = std::uint8_t(depths[std::size_t(round % 4)]);
    tga[13] = std::uint8_t(rng() % 2);  // sizes up to 511 x 511
    tga[15] = std::uint8_t(rng() % 2);
    game.write("r.tga", tga);
    gen::bytes pcx = random_file(rng() % 3000);
    if (pcx.size() > 67) {
      pcx[1] = 5;
      pcx[9] = std::uint8_t(rng() % 3);  // xmax up to 767
      pcx[11] = std::uint8_t(rng() % 3);
    }
    game.write("r.pcx", pcx);
    FakeView view(64, 32, 64, 32);
    const plat::Rect place{int(rng() % 100) - 50, int(rng() % 60) - 30, int(rng() % 200) - 50, int(rng() % 100) - 30};
    EXPECT_LE(load_image_into_window(100, nullptr, "r.tga", round % 2 ? &place : nullptr, 0), 1);
    const int x = int(rng() % 200) - 100, y = int(rng() % 100) - 50;
    EXPECT_LE(load_pcx_picture(100, "r.pcx", x, y, pcx_flags[std::size_t(round % 4)]), 1);
  }
}

TEST_F(Images, ProbeOrder) {
  gen::bytes pcxlike(200, 0);
  pcxlike[0] = 10;
  pcxlike[1] = 5;
  game.write("x.tga", pcxlike);
  game.write("y.bmp", gen::bytes(10, 'B'));
  game.write("z.tga", gen::tga16_file(2, 2, {1, 2, 3, 4}, gen::tga_order::top_down, false));
  std::int32_t format = -1;
  image_info info;
  ASSERT_EQ(probe_image_file("x.tga", &format, &info), 1);
  // The first bytes decide, not the name: 10 and 5 make a PCX of a file called .tga.
  EXPECT_EQ(format, IMAGE_PCX);
  ASSERT_EQ(probe_image_file("y.bmp", &format, &info), 1);
  // Ten bytes of 'B' are no BMP header, so the probe falls back to raw, with a width of 320 that
  // the file does not hold.
  EXPECT_EQ(format, IMAGE_RAW);
  EXPECT_EQ(info.width, 320);
  ASSERT_EQ(probe_image_file("z.tga", &format, &info), 1);
  EXPECT_EQ(format, IMAGE_TGA);
  EXPECT_EQ(info.width, 2);
  EXPECT_EQ(info.bits_per_pixel, 16);
  EXPECT_EQ(probe_image_file("none.tga", &format, &info), 0);
  FakeView view(64, 32, 64, 32);
  EXPECT_EQ(load_image_into_window(100, nullptr, "x.tga", nullptr, 0), 0);  // no PCX decoder here yet
}

TEST_F(Images, WallpaperWindowAndNewBuffer) {
  FakeWindow win(0, 256, 256);
  const auto px = gen::tga_pattern(256, 256, 4);
  game.write("tga/gold.tga", gen::tga16_file(256, 256, px, gen::tga_order::top_down, true));
  ASSERT_EQ(load_image_into_window(0, nullptr, ".\\tga\\gold.tga", nullptr, 0), 1);
  for (int i = 0; i < 256 * 256; i += 97)
    ASSERT_EQ(win.front[std::size_t(i)], keyed(px[std::size_t(i)]) ? 0x1111 : px[std::size_t(i)]) << i;
  std::uint16_t* fresh = nullptr;
  ASSERT_EQ(load_image_into_window(0, &fresh, ".\\tga\\gold.tga", nullptr, IMAGE_NEW_BUFFER), 1);
  ASSERT_NE(fresh, nullptr);
  // A new buffer gets the decoded pixels as they are, key bit included, and the caller must free
  // it.
  EXPECT_EQ(std::vector<std::uint16_t>(fresh, fresh + px.size()), px);
  free_image_buffer(fresh);
  EXPECT_EQ(load_image_into_window(12, nullptr, ".\\tga\\gold.tga", nullptr, 0), 0);  // no window 12
}

TEST(ImageBlit, QuadsAndConversions) {
  // Channels are clamped to 0..255 and cut to 5 bits: 255, 0 and 128 give 31, 0 and 16, or 0x7C00
  // + 0x10.
  EXPECT_EQ(rgb_to_555(300, -5, 128), 0x7C10);
  std::uint16_t out = 0;
  bgr_to_555(&out, 0x00FF8007);  // red 255, green 128, blue 7
  EXPECT_EQ(out, 0x7E00);

  // A quad reaching left of 0 goes through the temporary buffer; its left part is dropped.
  std::vector<std::uint16_t> target(20 * 10, 7);
  const plat::Rect trect{0, 0, 20, 10};
  std::vector<std::uint16_t> src(4 * 2);
  for (std::size_t i = 0; i < src.size(); ++i) src[i] = std::uint16_t(100 + i);
  src[7] = 0x8000;
  const plat::Rect dest{-4, 0, 4, 4};  // 8 x 4: doubled
  blit_image_rect(target.data(), &trect, nullptr, nullptr, dest, src.data(), plat::Rect{0, 0, 4, 2}, 0);
  // Column x of the target takes source column (x + 4) / 2, and row y takes y / 2: pixel (1, 2)
  // comes from texel (2, 1), which holds 100 + 4 + 2 = 106.
  EXPECT_EQ(target[0], 102);  // source column 2 lands at x 0
  EXPECT_EQ(target[2], 103);
  EXPECT_EQ(target[4], 7);
  EXPECT_EQ(target[2 * 20 + 2], 7);  // keyed texel (3, 1) doubled over x 2..3, y 2..3
  EXPECT_EQ(target[2 * 20 + 1], 106);
  // Triangles fill too; a quad whose second vertex is left of the clip draws nothing.
  std::vector<std::uint16_t> t2(20 * 10, 7);
  const plat::Point tri[3] = {{0, 0}, {10, 10}, {0, 10}};
  const plat::Point tex[3] = {{0, 0}, {4, 2}, {0, 2}};
  blit_image(t2.data(), &trect, nullptr, nullptr, 3, tri, tex, src.data(), 4, 2);
  // Row 9 of 10 maps to texture row 1, whose first texel is 104.
  EXPECT_EQ(t2[9 * 20 + 0], 104);
  EXPECT_EQ(t2[0 * 20 + 15], 7);
  std::vector<std::uint16_t> t3(20 * 10, 7);
  const plat::Rect clip{5, 0, 20, 10};
  // The target has room for this quad, but its columns lie left of the clip, which starts at 5.
  const plat::Point q[4] = {{0, 0}, {3, 0}, {3, 5}, {0, 5}};
  const plat::Point qt[4] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
  blit_image(t3.data(), &trect, nullptr, &clip, 4, q, qt, src.data(), 4, 2);
  EXPECT_EQ(t3, std::vector<std::uint16_t>(t3.size(), 7));
}

}  // namespace

#include "gfx/pcx.h"
#include "tools/gen.h"

namespace {

TEST(GeneratedFolder, PicturesFontsAndOverlaysLoad) {
  TempFolder game;
  ASSERT_TRUE(gen::write_graphics(game.path()));
  ASSERT_TRUE(plat::set_current_folder(game.path()));
  EXPECT_EQ(game.read("vgk/font16.vgk").size(), 65280u);
  EXPECT_EQ(game.read("vgk/calig.vgk").size(), 158100u);
  EXPECT_EQ(game.read("vgk/parch.vgk").size(), 75000u);
  FakeView view;
  // Flag 0x6004 centres the picture: (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60. It must be
  // drawn first, since the panels are checked against what lies under them.
  ASSERT_EQ(load_pcx_picture(100, ".\\pcx\\centre640.pcx", 0, 0, 0x6004), 1);
  EXPECT_EQ(colour_table[10], 0x7E00);
  const auto px = gen::pcx_pattern(640, 480);
  EXPECT_EQ(view.at(80 + 40, 60), colour_table[px[40]]);
  EXPECT_EQ(view.at(79, 60), 0x1234);
  // The bottom panels over the picture, each pixel the file's (keyed pixels
  // are checked on a pattern of their own above).
  struct Overlay {
    const char* name;
    int width;
  } overlays[] = {{".\\tga\\bottom.tga", 600}, {".\\tga\\bottom2.tga", 750}};
  for (const Overlay& o : overlays) {
    // Taken anew for each panel, because the second is laid over the first and its keyed pixels
    // show that one.
    const std::vector<std::uint16_t> before = view.back;
    const plat::Rect place{0, 600 - 34, o.width, 600};
    ASSERT_EQ(load_image_into_window(100, nullptr, o.name, &place, 0), 1) << o.name;
    const auto tga = gen::bottom_panel_pixels(o.width);
    for (int r = 0; r < 34; ++r)
      for (int c = 0; c < o.width; ++c) {
        const std::uint16_t p = tga[std::size_t(r * o.width + c)];
        const std::size_t at = std::size_t((566 + r) * 800 + c);
        ASSERT_EQ(view.back[at], keyed(p) ? before[at] : p) << o.name << " " << c << "," << r;
      }
    EXPECT_EQ(view.at(o.width, 599), before[599 * 800 + std::size_t(o.width)]) << o.name;  // nothing past it
  }
}

}  // namespace
