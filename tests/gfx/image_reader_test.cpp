// Recognising picture files and decoding raw dumps, BMP and PCX pictures.
#include <gtest/gtest.h>

#include "gfx/colour_convert.h"
#include "gfx/image_writers.h"
#include "gfx/gfx_fixture.h"
#include "imagelib_fixture.h"
#include "tools/art/graphics.h"

namespace {

using Reader = ImageFolder;

TEST_F(Reader, RecognitionOrderAndHeaderFields) {
  gen::bytes pcx_head(200, 0);
  // The bytes 10 and 5 are the PCX mark and version. The rest is zero, so the last row less the
  // first plus 1 gives height 1, and 0 bytes per line gives width 0.
  pcx_head[0] = 10;
  pcx_head[1] = 5;
  gen::bytes bmp = {'B', 'M'};
  bmp.resize(60, 0);
  bmp[18] = 33;  // width 33
  bmp[22] = 7;   // height 7
  bmp[28] = 24;
  // Thirty frames of 50 x 40. The mark starts with a small 'f' here and is still recognised.
  gen::bytes flf = {'f', 'L', 'F', 0, 0, 0, 30, 0, 50, 0, 40, 0, 0, 0, 0, 0};
  // Exactly the size of the font header. One byte less and the same file, still named .sff, is
  // taken for a raw dump.
  gen::bytes sff(69784, 0);
  sff[67644] = 16;  // cells of 16 x 20, 100 glyphs
  sff[67648] = 20;
  sff[67652] = 100;
  // Raw is what remains when no other format matches. Its width depends on the file size: up to
  // 150000 bytes gives 320, so 150000 / 640 = 234 rows, and 150001 bytes gives 640, so 150001 /
  // 1280 = 117 rows. A part of a row is dropped, which is why 13 bytes give height 0.
  struct Case {
    const char* name;
    gen::bytes file;
    std::int32_t format;
    int width, height;
  } cases[] = {
      {"p.tga", pcx_head, IMAGE_PCX, 0, 1},  // the PCX test comes first
      {"short.bmp", gen::bytes(13, 'B'), IMAGE_RAW, 320, 0},
      {"big.xyz", gen::bytes(150001, 1), IMAGE_RAW, 640, 117},
      {"small.xyz", gen::bytes(150000, 1), IMAGE_RAW, 320, 234},
      {"b.dat", bmp, IMAGE_BMP, 33, 7},
      {"anim.xyz", flf, IMAGE_FLF, 640, 160},  // 12 a row: (30 / 12) x 40 + 80
      {"font.SFF", sff, IMAGE_SFF, 640, 80},   // 40 a row: (100 / 40) x 20 + 40
      {"cut.sff", gen::bytes(sff.begin(), sff.end() - 1), IMAGE_RAW, 320, 109},
      {"sheet.vgk", gen::bytes(1280 * 40, 0), IMAGE_VGK, 640, 40},
  };
  for (const Case& c : cases) {
    game.write(c.name, c.file);
    // -1 is none of the formats, so a probe that does not set the value is noticed.
    std::int32_t format = -1;
    image_info info;
    ASSERT_EQ(probe_image_file(c.name, &format, &info), 1) << c.name;
    EXPECT_EQ(format, c.format) << c.name;
    EXPECT_EQ(info.width, c.width) << c.name;
    EXPECT_EQ(info.height, c.height) << c.name;
  }
  image_info info;
  std::int32_t format = -1;
  ASSERT_EQ(probe_image_file("font.SFF", &format, &info), 1);
  EXPECT_EQ(info.frame_width, 16);
  EXPECT_EQ(info.frames_per_row, 40);
  EXPECT_EQ(info.frame_count, 100);
  EXPECT_EQ(info.bits_per_pixel, 16);
  EXPECT_EQ(probe_image_file("missing.tga", &format, &info), 0);
}

TEST(ImageNames, FormatFromExtension) {
  // Capitals make no difference. As the first "." decides, a path that begins with ".\" fails
  // although it ends in .tga, and a refused name leaves the format at -1.
  struct Case {
    const char* name;
    int result;
    std::int32_t format;
  } cases[] = {{"a.tga", 1, IMAGE_TGA},    {"a.PCX", 1, IMAGE_PCX}, {"x.Vgk", 1, IMAGE_VGK}, {"x.flf", 1, IMAGE_FLF},
               {"x.bmp", 1, IMAGE_BMP},    {"x.sff", 1, IMAGE_SFF}, {"x.raw", 0, -1},        {"noext", 0, -1},
               {"a.b.tga", 0, -1},  // the text after the first "."
               {".\\tga\\gold.tga", 0, -1}};
  for (const Case& c : cases) {
    std::int32_t format = -1;
    EXPECT_EQ(format_from_extension(c.name, &format), c.result) << c.name;
    EXPECT_EQ(format, c.format) << c.name;
  }
}

TEST_F(Reader, RawDumpsAreReadInFileOrder) {
  const auto px = gen::tga_pattern(320, 5, 3);
  game.write("dump.raw", le16_bytes(px));
  const loaded_picture p = load_whole("dump.raw");
  ASSERT_EQ(p.result, 1);
  EXPECT_EQ(p.info.width, 320);
  EXPECT_EQ(p.info.height, 5);
  EXPECT_EQ(p.pixels, px);
  game.write("tiny.raw", gen::bytes(13, 0));  // not one row: nothing to show
  EXPECT_EQ(load_whole("tiny.raw").result, 0);
}

TEST_F(Reader, BmpRowsPaddedOrInTheOldForm) {
  // A 3 x 2 picture: rows of 9 bytes, padded to 12 in the file.
  const std::uint8_t bgr[2][3][3] = {{{8, 16, 24}, {32, 40, 48}, {56, 64, 72}},
                                     {{80, 88, 96}, {104, 112, 120}, {128, 136, 144}}};
  // Builds both forms with the same 54 header bytes, so a reader has only the file length to tell
  // them apart: 54 + 2 x 12 = 78 padded, 54 + 2 x 9 = 72 in the old form.
  auto file = [&](bool padded) {
    gen::bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    b[10] = 54;
    b[14] = 40;
    b[18] = 3;
    b[22] = 2;
    b[26] = 1;
    b[28] = 24;
    for (int r = 1; r >= 0; --r) {  // bottom row first
      for (int x = 0; x < 3; ++x) b.insert(b.end(), bgr[r][x], bgr[r][x] + 3);
      // The padding is 0xEE and not zero, so padding read as a pixel would give a wrong colour.
      if (padded) b.insert(b.end(), 3, 0xEE);
    }
    return b;
  };
  for (bool padded : {true, false}) {
    game.write("p.bmp", file(padded));
    const loaded_picture p = load_whole("p.bmp");
    ASSERT_EQ(p.result, 1) << padded;
    for (int r = 0; r < 2; ++r)
      for (int x = 0; x < 3; ++x) {
        std::uint16_t want = 0;
        // Blue goes in the low byte: the first pixel, 8, 16, 24, is passed as 0x181008.
        bgr_to_555(&want, std::uint32_t(bgr[r][x][0] | (bgr[r][x][1] << 8) | (bgr[r][x][2] << 16)));
        EXPECT_EQ(p.at(x, r), want) << padded << " " << x << "," << r;
      }
  }
  gen::bytes deep = file(true);
  deep[28] = 32;  // only 24 bits a pixel is decoded
  game.write("deep.bmp", deep);
  FakeView view(64, 32, 64, 32);
  EXPECT_EQ(load_image_into_window(100, nullptr, "deep.bmp", nullptr, 0), 0);
  EXPECT_EQ(view.back, std::vector<std::uint16_t>(view.back.size(), 0x1234));
}

TEST_F(Reader, PcxDecodesEveryIndexThroughItsPalette) {
  std::vector<std::uint8_t> idx = gen::pcx_pattern(30, 6);
  // Puts index 0 at (0, 0) and, as 31 = 30 + 1, at (1, 1), so the entry that might be mistaken for
  // transparent is sure to be drawn.
  idx[0] = 0;
  idx[31] = 0;
  auto pal = gen::picture_palette();
  pal[0] = 8;  // entry 0 would be the colour key 0x3E0
  pal[1] = 16;
  pal[2] = 24;
  game.write("p.pcx", gen::pcx_file(30, 6, idx, pal));
  const loaded_picture p = load_whole("p.pcx");
  ASSERT_EQ(p.result, 1);
  EXPECT_EQ(p.info.width, 30);  // bytes per line of an even width
  EXPECT_EQ(p.info.height, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 30; ++x) {
      const std::uint8_t* e = &pal[std::size_t(idx[std::size_t(y * 30 + x)]) * 3];
      ASSERT_EQ(p.at(x, y), rgb_to_555(e[0], e[1], e[2])) << x << "," << y;
    }
  // Placed with the colour key: index 0 is an ordinary colour here.
  FakeView view(64, 32, 64, 32);
  const plat::Rect at{4, 3, 0, 0};
  ASSERT_EQ(load_image_into_window(100, nullptr, "p.pcx", &at, 0), 1);
  EXPECT_EQ(view.at(4, 3), rgb_to_555(pal[0], pal[1], pal[2]));
  EXPECT_EQ(view.at(3, 3), 0x1234);
  // The palette is the file's last 768 bytes: a file too short for it is refused.
  gen::bytes cut = gen::pcx_file(4, 2, std::vector<std::uint8_t>(8, 10), pal);
  // One byte short of the 128 + 768 that header and palette take.
  cut.resize(895);
  game.write("cut.pcx", cut);
  EXPECT_EQ(load_whole("cut.pcx").result, 0);
}

TEST_F(Reader, PlacementsOfEveryFormat) {
  const auto px = gen::tga_pattern(24, 10, 5);
  ASSERT_EQ(save_image(px.data(), 24, 10, "p.bmp", 0, IMAGE_BMP, 0, nullptr), 1);
  ASSERT_EQ(save_image(px.data(), 24, 10, "p.tga", 0, IMAGE_TGA, 0, nullptr), 1);
  for (const char* name : {"p.bmp", "p.tga"}) {
    const bool tga = name[2] == 't';
    // The pixel expected in the view for a source pixel. In the TGA the top bit marks a
    // transparent pixel, which leaves the view's 0x1234 in place; the BMP stores just the colour,
    // so that bit is lost and the pixel is drawn.
    auto want = [&](int x, int y) {
      const std::uint16_t p = px[std::size_t(y * 24 + x)];
      if (!tga) return std::uint16_t(p & 0x7FFF);  // a BMP has no key bit
      return (p & 0x8000) ? std::uint16_t(0x1234) : p;
    };
    // Unscaled at a point; stretched to twice the size; stretched over the target.
    FakeView a(64, 40, 64, 40);
    // A rectangle without a size places the picture unscaled, so source (3, 2) lands at (8, 9).
    const plat::Rect at{5, 7, 0, 0};
    ASSERT_EQ(load_image_into_window(100, nullptr, name, &at, 0), 1) << name;
    EXPECT_EQ(a.at(5 + 3, 7 + 2), want(3, 2)) << name;
    EXPECT_EQ(a.at(4, 7), 0x1234);
    FakeView b(48, 20, 48, 20);
    const plat::Rect twice{0, 0, 48, 20};
    ASSERT_EQ(load_image_into_window(100, nullptr, name, &twice, 0), 1) << name;
    // At twice the size source (7, 4) covers x 14 to 15 and y 8 to 9; the pixel read is (15, 8).
    EXPECT_EQ(b.at(2 * 7 + 1, 2 * 4), want(7, 4)) << name;
    FakeView c(48, 20, 48, 20);
    ASSERT_EQ(load_image_into_window(100, nullptr, name, nullptr, IMAGE_STRETCH_TO_TARGET), 1) << name;
    // The target is 48 x 20 too, so stretching over it must match the explicit rectangle in the
    // whole buffer.
    EXPECT_EQ(c.back, b.back) << name;
  }
}

}  // namespace
