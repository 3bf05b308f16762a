// Byte surfaces: sections, bitmap copies, copies to and from the save
// copies, the coverage mask, fills and the colour-index highlights.
#include <gtest/gtest.h>

#include <cstring>

#include "app/list_widgets.h"
#include "app/panels.h"
#include "gfx/fills.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "palette8/surfaces8.h"
#include "palette8_fixture.h"
#include "platform/gdi.h"
#include "box_recorder.h"

namespace {

// The real back and save buffers, sections of this program's format.
class Surfaces8 : public ::testing::Test {
 protected:
  void SetUp() override {
    window_dc = plat::create_compatible_dc(nullptr);
    view_client_width = 800;
    view_client_height = 600;
    surface_pitch = 800;
    buffer_height = 600;
    // Entry 0 black, as in the game palette: what BLACKNESS writes.
    for (int i = 1; i < 256; ++i) dib_colour_table[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(255 - i), 7, 0};
    dib_colour_table[0] = {0, 0, 0, 0};
    ASSERT_NE(create_back_buffer_dcs(), nullptr);
    ASSERT_EQ(create_back_buffers(), 1);
  }
  void TearDown() override {
    // The mask outlives the buffers: the counts a test left would cover
    // the next test's pixels.
    if (std::uint8_t* mask = coverage_mask_for_buffer()) std::memset(mask, 0, std::size_t(buffer_pixels));
    free_all_bitmap_copies();
    release_back_buffers();
    plat::delete_dc(back_buffer_dc);
    plat::delete_dc(save_buffer_dc);
    plat::delete_dc(window_dc);
    back_buffer_dc = save_buffer_dc = window_dc = nullptr;
    panel_depth = 0;
  }
  std::uint8_t& back(int x, int y) { return back_buffer8[y * surface_pitch + x]; }
  BoxRecorder boxes;
};

TEST_F(Surfaces8, TheBuffersAreByteSectionsWithThePalettesColours) {
  EXPECT_EQ(back_buffer, nullptr);
  EXPECT_EQ(save_buffer, nullptr);
  ASSERT_NE(back_buffer8, nullptr);
  ASSERT_NE(save_buffer8, nullptr);
  EXPECT_EQ(draw_target8, back_buffer8);
  EXPECT_TRUE(back_buffers_ready());
  EXPECT_EQ(back(0, 0), 0);  // cleared black
  std::array<plat::RgbQuad, 256> table{};
  ASSERT_EQ(plat::get_dib_color_table(back_buffer_dc, 0, 256, table.data()), 256u);
  EXPECT_EQ(table[200].blue, 200);
  EXPECT_EQ(table[200].green, 55);
  // A bottom-up section for printing, rows padded to 4 bytes.
  void* bits = nullptr;
  plat::Hbitmap up = create_bottom_up_dib(nullptr, dib_colour_table.data(), 13, 3, &bits);
  plat::BitmapDesc desc;
  ASSERT_TRUE(plat::get_bitmap(up, &desc));
  EXPECT_EQ(desc.bits_pixel, 8);
  EXPECT_EQ(desc.width_bytes, 16);
  plat::delete_object(up);
}

TEST_F(Surfaces8, BitmapCopiesKeepRowsOfTheirOwnLength) {
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) back(x, y) = std::uint8_t(y * 10 + x);
  // Slots 0 and 3 are taken at the panel depth: 0 at depth 1 is slot 1.
  panel_depth = 1;
  ASSERT_EQ(copy_bitmap_area(100, 0, 3, 4, 13, 7), 1);
  EXPECT_EQ(copy_bitmap_area(100, 0, 0, 0, 5, 5), 0);  // in use: the copy stays
  EXPECT_EQ(copy_bitmap_area(100, 1, 0, 0, 5, 5), 0);
  for (int y = 0; y < 20; ++y) std::memset(&back(0, y), 0, 30);
  ASSERT_EQ(draw_bitmap_copy(100, 1, 3, 4, 13, 7, 0, 0), 1);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      const bool in = x >= 3 && x < 16 && y >= 4 && y < 11;
      ASSERT_EQ(back(x, y), in ? y * 10 + x : 0) << x << "," << y;
    }
  // Reading from the copy's second row: 16 bytes on, not 13.
  ASSERT_EQ(draw_bitmap_copy(100, 1, 100, 100, 13, 1, 0, 1), 1);
  EXPECT_EQ(back(100, 100), 5 * 10 + 3);
  EXPECT_EQ(free_bitmap_copy(1), 1);
  EXPECT_EQ(draw_bitmap_copy(100, 1, 0, 0, 1, 1, 0, 0), 0);
  EXPECT_EQ(copy_bitmap_area(57, 2, 0, 0, 4, 4), 0);  // no such window
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

TEST_F(Surfaces8, SaveCopiesOfTheViewAndOfAWindow) {
  back(5, 5) = 9;
  save_surface(100);
  EXPECT_EQ(save_buffer8[5 * 800 + 5], 9);
  back(5, 5) = 1;
  copy_rect_from_save(100, 5, 5, 1, 1, 5, 5);
  EXPECT_EQ(back(5, 5), 9);
  copy_rect_rows(back_buffer8, save_buffer8, 790, 590, 11, 1);  // not wholly inside: nothing
  Window8 w(1, 64, 80);
  w.front[38 * 64 + 10] = 7;
  // To the save copy: front row 20 + 18, save row 20; back: save row 38 to front row 38.
  copy_rect_to_save(1, 10, 20, 1, 1, 10, 20);
  EXPECT_EQ(w.saved(10, 20), 7);
  w.save[38 * 64 + 10] = 8;
  copy_rect_from_save(1, 10, 20, 1, 1, 10, 20);
  EXPECT_EQ(w.at(10, 38), 8);
  copy_rect_from_save(101, 0, 0, 1, 1, 0, 0);  // the panel has no save copy here
  save_surface(1);
  EXPECT_EQ(w.save, w.front);
}

TEST_F(Surfaces8, CoverageMaskCountsAndRestores) {
  mask_rect_add(10, 10, 4, 2);
  mask_rect_add(10, 10, 2, 1);
  ASSERT_NE(coverage_mask, nullptr);
  EXPECT_EQ(coverage_mask[10 * 800 + 10], 2);
  mask_rect_remove(10, 10, 4, 2);
  mask_rect_remove(10, 10, 4, 2);  // counts at 0 stay 0
  mask_rect_add(12, 10, 1, 1);
  EXPECT_EQ(coverage_mask[10 * 800 + 10], 0);
  EXPECT_EQ(coverage_mask[10 * 800 + 13], 0);
  std::memset(save_buffer8 + 10 * 800, 5, 800);
  EXPECT_EQ(restore_unmasked_rect(795, 10, 6, 1), 0);  // one past the client
  EXPECT_EQ(back(799, 10), 0);
  EXPECT_EQ(restore_unmasked_rect(10, 10, 4, 1), 1);
  EXPECT_EQ(back(11, 10), 5);
  EXPECT_EQ(back(12, 10), 0);         // covered
  mask_rect_add(-5, -5, 2000, 2000);  // cut to the buffer
}

TEST_F(Surfaces8, FillsWriteTheIndexItself) {
  struct Case {
    const char* what;
    void (*fill)();
    int x, y;
    std::uint8_t expected;
  } cases[] = {
      {"rows before width: one row of 50", [] { fill_rect_colour(100, 10, 20, 1, 50, 9); }, 59, 20, 9},
      {"... not a second row", [] { fill_rect_colour(100, 10, 20, 1, 50, 9); }, 10, 21, 3},
      {"fill_rows: one column of 50", [] { fill_rows(100, 10, 20, 1, 50, 9); }, 10, 69, 9},
      {"index 0 is written", [] { fill_rows(100, 0, 0, 2, 2, 0); }, 1, 1, 0},
      {"checkerboard row 0: colour", [] { fill_rect_pattern(100, 100, 100, 5, 2, 9, 9); }, 102, 100, 9},
      {"checkerboard row 0: 47", [] { fill_rect_pattern(100, 100, 100, 5, 2, 9, 9); }, 103, 100, 47},
      {"checkerboard row 1: 47", [] { fill_rect_pattern(100, 100, 100, 5, 2, 9, 9); }, 100, 101, 47},
      {"checkerboard row 1: colour", [] { fill_rect_pattern(100, 100, 100, 5, 2, 9, 9); }, 101, 101, 9},
      {"checkerboard: odd column left", [] { fill_rect_pattern(100, 100, 100, 5, 2, 9, 9); }, 104, 100, 3},
      {"upward: row y - 2", [] { fill_rect_pattern(100, 200, 10, 4, 3, 9, 4); }, 200, 8, 9},
      {"upward: not row y + 1", [] { fill_rect_pattern(100, 200, 10, 4, 3, 9, 4); }, 200, 11, 3},
      {"cut at the buffer's edge", [] { fill_rows(100, 798, 598, 10, 10, 9); }, 799, 599, 9},
  };
  for (const Case& c : cases) {
    std::memset(back_buffer8, 3, std::size_t(buffer_pixels));
    back(1, 1) = 8;
    c.fill();
    EXPECT_EQ(back(c.x, c.y), c.expected) << c.what;
  }
  Window8 w(4, 40, 40);
  draw_filled_bevel_frame(4, 0, 0, 10, 10);  // raw rows: row 0 is the caption's
  EXPECT_EQ(w.at(0, 0), 224);
  EXPECT_EQ(w.at(5, 5), 31);
  EXPECT_EQ(w.at(9, 9), 31);
}

TEST_F(Surfaces8, HighlightsSwapIndexPairsAndAreCutToTheSurface) {
  const std::uint8_t row[] = {115, 119, 30, 27, 5};
  const std::uint8_t swapped[] = {119, 115, 27, 30, 5};
  std::memcpy(&back(0, 10), row, 5);
  toggle_list_highlight(100, 0, 10, 5, 1);
  EXPECT_EQ(0, std::memcmp(&back(0, 10), swapped, 5));
  toggle_list_highlight(100, 0, 10, 5, 1);
  EXPECT_EQ(0, std::memcmp(&back(0, 10), row, 5));
  // A rectangle reaching past a window's surface is cut to it (the
  // sanitizers see any write beyond).
  Window8 w(3, 20, 30, 115);
  toggle_list_highlight(3, 15, 25, 40, 40);
  EXPECT_EQ(w.at(19, 29), 119);
  EXPECT_EQ(w.at(14, 29), 115);
  toggle_list_highlight(3, -50, -50, 10, 10);  // wholly outside: nothing
  // The menu rows swap in the drawing target.
  back(50, 60) = 113;
  back(51, 60) = 116;
  swap_colour_in_rect(50, 60, 52, 61);
  EXPECT_EQ(back(50, 60), 115);
  EXPECT_EQ(back(51, 60), 114);
}

}  // namespace
