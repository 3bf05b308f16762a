// The greyed pause of the 256-colour program: every index of the view and
// of the open windows below their captions becomes the grey index of the
// remap table read from ".\remapcol.dat" at each greying.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "program8_fixture.h"
#include "palette8/palette8_fixture.h"
#include "ui/map_panel.h"
#include "tools/art/art.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "ui/pause_view.h"
#include "view/view_geometry.h"
#include "world/map_planes.h"

namespace {

constexpr int px = 40, py = 40;  // the test picture's corner in the view

class Pause8 : public Pal8Program {
 protected:
  void SetUp() override {
    start("1 0");
    run_for(200);
    grey = gen::grey_remap_table();
    for (int id : {1, 2})
      if (window_exists(id)) close_floating_window(id, 1);
  }
  void TearDown() override {
    view_zoom = 25;
    deactivation_pause = 0;
    restore_table_file();
    Pal8Program::TearDown();
  }
  // A 16 x 16 picture of the indices 0 to 255 in the back buffer.
  static void picture() {
    for (int i = 0; i < 256; ++i)
      back_buffer8[std::size_t(py + i / 16) * std::size_t(surface_pitch) + std::size_t(px + i % 16)] = std::uint8_t(i);
  }
  static std::uint8_t back(int i) {
    return back_buffer8[std::size_t(py + i / 16) * std::size_t(surface_pitch) + std::size_t(px + i % 16)];
  }
  std::string table_file() const { return game_path() + "/remapcol.dat"; }
  void write_table_file(const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(table_file(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void restore_table_file() const { write_table_file(std::vector<std::uint8_t>(grey.begin(), grey.end())); }
  std::array<std::uint8_t, 256> grey{};
};

TEST_F(Pause8, EveryIndexOfTheViewBecomesItsGrey) {
  picture();
  pause_game_view(100);
  ASSERT_EQ(remap_table, grey);
  for (int i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back(i), grey[std::size_t(i)]);
    EXPECT_EQ(shown(px + i % 16, py + i / 16),
              colour_of(grey[std::size_t(i)]));  // zoom 25: the whole client presented
  }
  // Greying twice changes nothing: the grey indices are their own grey.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(grey[grey[std::size_t(i)]], grey[std::size_t(i)]) << i;
  resume_game_view(100);
}

TEST_F(Pause8, AtZoomFiftyTheTopLeftQuarterIsStretched) {
  view_zoom = 50;
  picture();
  pause_game_view(100);
  for (int i = 0; i < 256; i += 7) {
    SCOPED_TRACE(i);
    const int x = 2 * (px + i % 16), y = 2 * (py + i / 16);
    EXPECT_EQ(shown(x, y), colour_of(grey[std::size_t(i)]));
    EXPECT_EQ(shown(x + 1, y + 1), colour_of(grey[std::size_t(i)]));
  }
  resume_game_view(100);
}

// Windows 1 and 3 grey below their captions; the kept window stays in
// colour; the message window only stays under the pause for a lost focus;
// window 0 (the wallpaper) is never touched.
TEST_F(Pause8, TheOpenWindowsGreyBelowTheirCaptions) {
  const std::uint8_t red = gen::ramp_red + 4;
  ASSERT_NE(grey[red], red);
  for (int id : {1, 3, 8, message_window_id}) ASSERT_TRUE(test_window(id, red));
  const std::vector<std::uint8_t> wallpaper(window_bits8(0), window_bits8(0) + surface_width(0) * surface_height(0));
  pause_game_view(8);
  for (int id : {1, 3, message_window_id}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(window_pixel(id, 5, 17), red);
    EXPECT_EQ(window_pixel(id, 5, 18), grey[red]);
    EXPECT_EQ(window_pixel(id, surface_width(id) - 1, surface_height(id) - 1), grey[red]);
  }
  EXPECT_EQ(window_pixel(8, 5, 40), red);
  EXPECT_TRUE(std::equal(wallpaper.begin(), wallpaper.end(), window_bits8(0)));
  resume_game_view(8);

  for (int id : {3, message_window_id}) ASSERT_TRUE(test_window(id, red));
  deactivation_pause = 1;
  pause_game_view(100);
  EXPECT_EQ(window_pixel(3, 5, 40), grey[red]);
  EXPECT_EQ(window_pixel(message_window_id, 5, 40), red);
  resume_game_view(100);
}

// The map panel greys through its scrolling part's copy, or is presented.
TEST_F(Pause8, TheMapPanelGreysThroughItsScrollingPart) {
  for (std::uint8_t scrolling : {1, 0}) {
    SCOPED_TRACE(int(scrolling));
    scrolling_map_option = scrolling;
    open_map_panel();
    ASSERT_TRUE(window_exists(2));
    const std::uint8_t before = window_pixel(2, 20, 30);
    calls.clear();
    pause_game_view(100);
    EXPECT_EQ(window_pixel(2, 20, 30), grey[before]);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "blit_scrolled_minimap"), scrolling);
    resume_game_view(100);
    close_floating_window(2, 1);
  }
  scrolling_map_option = 1;
}

// The table is read at each greying: without the file the reader's box,
// and the table it held (zeros before any read: black); a short file
// changes only the entries it holds.
TEST_F(Pause8, TheTableFileMissingOrShort) {
  remap_table.fill(0);
  std::filesystem::remove(table_file());
  plat::headless_clear_box_log();
  picture();
  pause_game_view(100);
  EXPECT_EQ(plat::headless_box_log().size(), 1u);
  for (int i : {0, 50, 128, 255}) EXPECT_EQ(back(i), 0) << i;
  resume_game_view(100);

  restore_table_file();
  pause_game_view(100);
  resume_game_view(100);
  std::filesystem::remove(table_file());
  plat::headless_clear_box_log();
  picture();
  pause_game_view(100);
  EXPECT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(remap_table, grey);
  for (int i : {0, 50, 128, 255}) EXPECT_EQ(back(i), grey[std::size_t(i)]) << i;
  resume_game_view(100);

  write_table_file(std::vector<std::uint8_t>(100, 7));
  pause_game_view(100);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(remap_table[std::size_t(i)], 7) << i;
  for (int i = 100; i < 256; ++i) EXPECT_EQ(remap_table[std::size_t(i)], grey[std::size_t(i)]) << i;
  resume_game_view(100);
}

// Level 13's map is 115 columns wide: the map panel's surface, 230 pixels a
// row, has its rows 232 bytes apart as its section pads them, and greys
// every row of its own.
class OddPanel8 : public Pal8Program {
 protected:
  void SetUp() override {
    start("13 0");
    run_for(200);
  }
};

TEST_F(OddPanel8, TheMapPanelOfAnOddWidthMapStepsByItsSectionsRows) {
  ASSERT_EQ(map_width, 115);
  ASSERT_TRUE(window_exists(2));
  ASSERT_TRUE(scrolling_map_in_use());
  EXPECT_EQ(surface_width(2), 230);
  EXPECT_EQ(surface_stride(2), 232);
  const int last = surface_height(2) - 1;
  std::uint8_t* bits = window_bits8(2);
  for (int y : {caption_height, last}) bits[std::size_t(y) * 232 + 229] = 200;
  bits[std::size_t(last) * 232 + 230] = 201;  // the padding
  const std::array<std::uint8_t, 256> grey = gen::grey_remap_table();
  pause_game_view(100);
  EXPECT_EQ(window_pixel(2, 229, caption_height), grey[200]);
  EXPECT_EQ(window_pixel(2, 229, last), grey[200]);
  EXPECT_EQ(window_pixel(2, 230, last), 201);
  resume_game_view(100);
}

// A window out of range, a closed one and one with no rows below its
// caption are left alone.
TEST_F(Pause8, GreyPanelLeavesBadWindowsAlone) {
  remap_table.fill(9);
  grey_panel(40);
  grey_panel(-1);
  grey_panel(6);
  ASSERT_FALSE(window_exists(6));
  Window8 flat(9, 40, 10, 0x55);
  grey_panel(9);
  EXPECT_TRUE(std::all_of(flat.front.begin(), flat.front.end(), [](std::uint8_t v) { return v == 0x55; }));
  restore_table_file();
  read_remap_table();
}

}  // namespace
