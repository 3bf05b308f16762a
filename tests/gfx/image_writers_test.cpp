// Writing pictures as TGA, BMP, VGK with its geometry and SFF, and reading them back.
#include <gtest/gtest.h>

#include "gfx/image_writers.h"
#include "gfx/sff_font.h"
#include "imagelib_fixture.h"
#include "tools/art/graphics.h"
#include "tools/art/images.h"

namespace {

using Writers = ImageFolder;

// Reads four bytes as a little-endian number: 54, 0, 0, 0 gives 54. Each byte is widened before
// its shift, so a top byte of 0x80 or more does not run into the sign of an int. The range is not
// checked here: the caller must know that at + 3 is inside the file, which the size assertions
// settle first.
std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}

// Builds the tag list for save_image. The settings tag carries a bare pointer, through which the
// writer hands back the geometry it used, so that image_info must outlive the save. The end tag
// has to stay last, since the list is passed as a pointer without a length.
std::vector<image_tag> frame_tags(int fw, int fh, int count, int per_row, image_info* settings = nullptr) {
  std::vector<image_tag> t = {{IMAGE_TAG_FRAME_WIDTH, fw},
                              {IMAGE_TAG_FRAME_HEIGHT, fh},
                              {IMAGE_TAG_FRAME_COUNT, count},
                              {IMAGE_TAG_FRAMES_PER_ROW, per_row}};
  if (settings) t.push_back({IMAGE_TAG_SETTINGS, 0, settings});
  t.push_back({IMAGE_TAG_END, 0});
  return t;
}

TEST_F(Writers, TgaOf640By480) {
  const auto px = gen::tga_pattern(640, 480, 11);
  ASSERT_EQ(save_image(px.data(), 640, 480, "big.tga", 0, IMAGE_TGA, 0, nullptr), 1);
  const auto file = game.read("big.tga");
  // An 18-byte header and 640 x 480 pixels of 2 bytes: 18 + 614400.
  ASSERT_EQ(file.size(), 614418u);
  EXPECT_EQ(file[2], 2);
  EXPECT_EQ(file[16], 16);
  EXPECT_EQ(file[17], 0x20);
  const loaded_picture p = load_whole("big.tga");
  ASSERT_EQ(p.result, 1);
  // The comparison has no mask, unlike the BMP one: 16-bit TGA pixels keep bit 15.
  EXPECT_EQ(p.pixels, px);
}

TEST_F(Writers, BmpHasItsTrueSizeAndPaddedRows) {
  const auto px = gen::tga_pattern(640, 480, 12);
  ASSERT_EQ(save_image(px.data(), 640, 480, "big.bmp", 0, IMAGE_BMP, 0, nullptr), 1);
  const auto file = game.read("big.bmp");
  // A 54-byte header and 640 x 480 x 3 bytes. A row takes 1920 bytes, already a multiple of 4, so
  // padding does not show here and the narrow picture below is needed for it.
  ASSERT_EQ(file.size(), 921654u);
  EXPECT_EQ(u32_at(file, 2), 921654u);
  EXPECT_EQ(u32_at(file, 10), 54u);
  EXPECT_EQ(u32_at(file, 18), 640u);
  EXPECT_EQ(u32_at(file, 22), 480u);
  EXPECT_EQ(file[28], 24);
  const loaded_picture p = load_whole("big.bmp");
  ASSERT_EQ(p.result, 1);
  for (std::size_t i = 0; i < px.size(); ++i)
    ASSERT_EQ(p.pixels[i], std::uint16_t(px[i] & 0x7FFF)) << i;  // a BMP has no key bit

  // Three pixels a row take 9 bytes, padded to 12.
  const std::vector<std::uint16_t> narrow = {0x7C00, 0x03E1, 0x001F, 0x1234, 0x4321, 0x7FFF};
  ASSERT_EQ(save_image(narrow.data(), 3, 2, "narrow.bmp", 0, IMAGE_BMP, 0, nullptr), 1);
  const auto small = game.read("narrow.bmp");
  ASSERT_EQ(small.size(), 54u + 24u);
  EXPECT_EQ(u32_at(small, 2), 78u);
  EXPECT_EQ(u32_at(small, 34), 24u);
  EXPECT_EQ(small[54 + 9], 0);  // filler after the bottom row
  const loaded_picture q = load_whole("narrow.bmp");
  ASSERT_EQ(q.result, 1);
  EXPECT_EQ(q.pixels, narrow);
}

TEST_F(Writers, VgkSheetsWithTheirGeometry) {
  const auto sheet = gen::tga_pattern(640, 352, 13);
  image_info settings;
  const auto tags = frame_tags(32, 32, 97, 12, &settings);
  ASSERT_EQ(save_image(sheet.data(), 640, 352, "s.vgk", 0, IMAGE_VGK, IMAGE_WITH_TAGS, tags.data()), 1);
  // The file holds the frames and nothing else: 97 x 32 x 32 pixels of 2 bytes. The rest of the
  // 640 x 352 sheet is left out.
  EXPECT_EQ(game.read("s.vgk").size(), 198656u);
  // The settings were filled in by the save above, so the two calls must keep this order.
  ASSERT_EQ(save_vgk_geometry("s.vgd", settings), 1);
  // Five 16-bit values, low byte first: 97, 32, 32, 12 and 0.
  EXPECT_EQ(game.read("s.vgd"), (std::vector<std::uint8_t>{97, 0, 32, 0, 32, 0, 12, 0, 0, 0}));
  const loaded_picture p = load_whole("s.vgk");
  ASSERT_EQ(p.result, 1);
  ASSERT_EQ(p.info.width, 640);
  ASSERT_EQ(p.info.height, 320);  // (97 / 12) x 32 + 64
  for (int i = 0; i < 97; ++i) {
    // Frames run left to right, then down: frame 96 sits at (0, 256), alone in the ninth row.
    // Pixels outside the frames are not compared, as the file does not hold them.
    const int x0 = (i % 12) * 32, y0 = (i / 12) * 32;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) ASSERT_EQ(p.at(x0 + x, y0 + y), sheet[std::size_t((y0 + y) * 640 + x0 + x)]) << i;
  }
  // Without all four frame values the writer fails.
  EXPECT_EQ(save_image(sheet.data(), 640, 352, "none.vgk", 0, IMAGE_VGK, 0, nullptr), 0);
  const std::vector<image_tag> three = {{IMAGE_TAG_FRAME_WIDTH, 32},
                                        {IMAGE_TAG_FRAME_HEIGHT, 32},
                                        {IMAGE_TAG_FRAME_COUNT, 4},
                                        {IMAGE_TAG_END, 0}};
  EXPECT_EQ(save_image(sheet.data(), 640, 352, "three.vgk", 0, IMAGE_VGK, IMAGE_WITH_TAGS, three.data()), 0);
}

TEST_F(Writers, FrameValuesAreCutToTheSheet) {
  const auto sheet = gen::tga_pattern(640, 100, 14);
  // The limits count whole frames: 640 / 32 = 20 across and 100 / 32 = 3 down, so at most 60.
  // Frame 61 would begin at row 96 and need rows up to 127.
  struct Case {
    int fw, fh, count, per_row;
    int want_per_row, want_count;
  } cases[] = {
      {32, 32, 40, 30, 20, 40},   // 30 a row of 32 on 640: 20
      {32, 32, 100, 20, 20, 60},  // 5 rows of frames on 100 rows: 3
      {32, 32, 61, 20, 20, 60},   // a fourth row started below the sheet is dropped
      {32, 32, 60, 20, 20, 60},
  };
  for (const Case& c : cases) {
    image_info settings;
    const auto tags = frame_tags(c.fw, c.fh, c.count, c.per_row, &settings);
    ASSERT_EQ(save_image(sheet.data(), 640, 100, "c.vgk", 0, IMAGE_VGK, IMAGE_WITH_TAGS, tags.data()), 1);
    EXPECT_EQ(settings.frames_per_row, c.want_per_row);
    EXPECT_EQ(settings.frame_count, c.want_count);
    EXPECT_EQ(game.read("c.vgk").size(), std::size_t(c.want_count) * 32 * 32 * 2);
  }
}

TEST_F(Writers, SffFonts) {
  std::vector<std::uint16_t> sheet;
  const image_info info = gen::font_glyph_sheet(sheet, 16, 16, 128);
  const int h = info.height;
  ASSERT_EQ(build_font_metrics(nullptr, &info), 1);
  const auto tags = frame_tags(16, 16, 128, 40);
  ASSERT_EQ(save_image(sheet.data(), 640, h, "f.sff", 0, IMAGE_SFF, IMAGE_WITH_TAGS, tags.data()), 1);
  const auto file = game.read("f.sff");
  // After the header comes one byte a pixel, 16 x 16 = 256 for each of the 128 glyphs.
  ASSERT_EQ(file.size(), sff_header_size + 128u * 256u);
  EXPECT_EQ(file[0], 1);
  EXPECT_EQ(u32_at(file, 67644), 16u);
  EXPECT_EQ(u32_at(file, 67652), 128u);
  EXPECT_EQ(u32_at(file, 67676), 100u);
  EXPECT_EQ(u32_at(file, 67732), 3u);
  EXPECT_EQ(file[66872 + 'A'], 10);
  // The glyph bytes are the sheet's, frame by frame.
  const auto glyphs = sheet_to_glyph_bytes(info);
  EXPECT_TRUE(std::equal(glyphs.begin(), glyphs.end(), file.begin() + std::ptrdiff_t(sff_header_size)));

  // A cell taller than 200 rows writes nothing.
  const std::vector<std::uint16_t> tall(640 * 402, 0x3E0);
  // Both frames fit the sheet, so the cell height of 201 is what makes the save fail.
  const auto tall_tags = frame_tags(16, 201, 2, 40);
  EXPECT_EQ(save_image(tall.data(), 640, 402, "tall.sff", 0, IMAGE_SFF, IMAGE_WITH_TAGS, tall_tags.data()), 0);
  EXPECT_TRUE(game.read("tall.sff").empty());
}

TEST_F(Writers, FormatsWithoutAWriter) {
  const auto px = gen::tga_pattern(64, 64, 15);
  const auto tags = frame_tags(32, 32, 4, 2);
  EXPECT_EQ(save_image(px.data(), 64, 64, "a.flf", 0, IMAGE_FLF, IMAGE_WITH_TAGS, tags.data()), 0);
  // The save fails, yet it leaves an empty file of that name behind.
  EXPECT_TRUE(plat::file_exists("a.flf"));
  EXPECT_TRUE(game.read("a.flf").empty());
  for (std::int32_t format : {std::int32_t(IMAGE_RAW), std::int32_t(IMAGE_PCX), 7, -1})
    EXPECT_EQ(save_image(px.data(), 64, 64, "x.bin", 0, format, 0, nullptr), 0) << format;
  // The folder does not exist, and the save fails rather than creating it.
  EXPECT_EQ(save_image(px.data(), 64, 64, "nofolder/x.tga", 0, IMAGE_TGA, 0, nullptr), 0);
}

TEST(GeneratedImages, SamplesLoad) {
  TempFolder game;
  ASSERT_TRUE(gen::write_image_samples(game.path()));
  // There is no fixture here, so the test sets the current folder itself before using relative
  // names.
  ASSERT_TRUE(plat::set_current_folder(game.path()));
  for (const char* name : {"images/picture.bmp", "images/picture.tga", "images/dump.raw", "images/sheet.vgk",
                           "images/font.sff", "images/anim.flf"})
    EXPECT_EQ(load_whole(name).result, 1) << name;
  const loaded_picture sheet = load_whole("images/sheet.vgk");
  EXPECT_EQ(sheet.info.frame_width, 50);
  EXPECT_EQ(sheet.info.height, 160);
}

}  // namespace
