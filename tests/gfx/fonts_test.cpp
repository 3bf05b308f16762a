// SFF fonts: decoding the glyph sheet and computing the metric tables.
#include <gtest/gtest.h>

#include "gfx/image_writers.h"
#include "gfx/sff_font.h"
#include "imagelib_fixture.h"
#include "tools/art/images.h"

namespace {

using Fonts = ImageFolder;

TEST(FontMetrics, GeneratedFontOf128Glyphs) {
  std::vector<std::uint16_t> sheet;
  const image_info info = gen::font_glyph_sheet(sheet, 16, 16, 128);
  ASSERT_EQ(build_font_metrics(nullptr, &info), 1);
  const sff_header& h = sff_font_header;
  EXPECT_EQ(h.widths['A'], 10);  // ink in columns 2 to 9
  EXPECT_EQ(h.widths[' '], 5);   // a third of the cell
  EXPECT_EQ(h.widths['B'], 11);
  EXPECT_EQ(h.widths[128], 0);
  EXPECT_EQ(h.baseline, 13u);  // the lowest row of "A" that differs from the background
  EXPECT_EQ(h.cell_width, 16u);
  EXPECT_EQ(h.cell_height, 16u);
  EXPECT_EQ(h.glyph_count, 128u);
  for (int c = 0; c < 32; ++c) EXPECT_EQ(h.code_map[std::size_t(c)], 0) << c;
  for (int c = 32; c < 128; ++c) EXPECT_EQ(h.code_map[std::size_t(c)], c - 32) << c;
  for (int c = 128; c <= 254; ++c) EXPECT_EQ(h.code_map[std::size_t(c)], 0) << c;
  EXPECT_EQ(h.code_map[255], 223);
  EXPECT_EQ(h.identity_map[200], 200);
  // Every glyph's ink starts in column 2: slid 2 columns the pair first touches.
  EXPECT_EQ(h.pair_spacing['A' * 256 + 'V'], 2);
  EXPECT_EQ(h.pair_spacing[' ' * 256 + 'A'], 0);
  EXPECT_EQ(h.pair_spacing['A' * 256 + ' '], 0);
}

TEST(FontMetrics, PairSpacingSlidesColumnByColumn) {
  // Cells of 6 x 4, glyphs 33 and 34 only (N = 35).
  const int cw = 6, ch = 4, n = 35;
  // The left glyph is a bar across one row; the right glyph one inked byte.
  struct Case {
    const char* what;
    int bar_row, right_col, right_row;
    std::uint8_t right_ink;
    int spacing;
  } cases[] = {
      {"touching at once", 1, 0, 1, 100, 0},
      {"one column in", 1, 1, 1, 100, 1},
      {"two columns in", 1, 2, 1, 100, 2},
      {"the left glyph's row below counts", 2, 2, 1, 100, 2},
      {"its row above does not", 0, 2, 1, 100, 0},
      {"right ink of 200 or more never collides", 1, 2, 1, 200, 0},
      {"the last row looks at the row above", 2, 2, 3, 100, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> glyphs(std::size_t(n * cw * ch), 0);
    auto put = [&](int index, int col, int row, std::uint8_t v) {
      glyphs[std::size_t(index * cw * ch + row * cw + col)] = v;
    };
    for (int col = 0; col < cw; ++col) put(1, col, c.bar_row, 50);
    put(2, c.right_col, c.right_row, c.right_ink);
    image_info info;
    info.frame_width = cw;
    info.frame_height = ch;
    info.frame_count = n;
    ASSERT_EQ(build_font_metrics(glyphs.data(), &info), 1);
    ASSERT_EQ(sff_font_header.widths[33], cw);
    EXPECT_EQ(sff_font_header.pair_spacing[33 * 256 + 34], c.spacing) << c.what;
  }
}

TEST_F(Fonts, DecodedSheetPlacesCodesFrom32AsGreys) {
  std::vector<std::uint16_t> sheet;
  const image_info info = gen::font_glyph_sheet(sheet, 16, 16, 128);
  ASSERT_EQ(build_font_metrics(nullptr, &info), 1);
  const image_tag tags[] = {{IMAGE_TAG_FRAME_WIDTH, 16},
                            {IMAGE_TAG_FRAME_HEIGHT, 16},
                            {IMAGE_TAG_FRAME_COUNT, 128},
                            {IMAGE_TAG_FRAMES_PER_ROW, 40},
                            {IMAGE_TAG_END, 0}};
  ASSERT_EQ(save_image(sheet.data(), 640, info.height, "f.sff", 0, IMAGE_SFF, IMAGE_WITH_TAGS, tags), 1);
  const loaded_picture p = load_whole("f.sff");
  ASSERT_EQ(p.result, 1);
  ASSERT_EQ(p.info.width, 640);
  ASSERT_EQ(p.info.height, 80);  // (128 / 40) x 16 + 32
  // Glyph index g (codes 32 to 127) sits at frame g; a byte b becomes the grey min(31, (3b - 3) / 8).
  const std::vector<std::uint8_t> bytes = sheet_to_glyph_bytes(info);
  for (int g = 0; g < 96; ++g) {
    const int x0 = (g % 40) * 16, y0 = (g / 40) * 16;
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 16; ++c) {
        const int b = bytes[std::size_t(g * 256 + r * 16 + c)];
        const int grey = std::min(31, (3 * b - 3) / 8);
        const std::uint16_t want = b == 0 ? 0x3E0 : std::uint16_t(grey | (grey << 5) | (grey << 10));
        ASSERT_EQ(p.at(x0 + c, y0 + r), want) << g << " " << c << "," << r;
      }
  }
  EXPECT_EQ(p.at(0, 32 + 16), 0x8000);  // glyphs 96 to 127 are not placed
}

}  // namespace
