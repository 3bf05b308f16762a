// The 256-colour program accepts a palette display.
#include <gtest/gtest.h>

#include "app/main_windows.h"
#include "app/startup.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "platform/gdi.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "startup_fixture.h"

namespace {

// Only the address is used: init_application takes it as its first argument, and no test here
// reads the value.
int instance_marker = 0;

TEST(Palette8, AcceptsAPaletteDisplay) {
  TempFolder game, scratch;
  ASSERT_TRUE(generate_game_folder(game.path()));
  ::setenv("KSN_REGISTRY", (scratch / "registry.txt").c_str(), 1);
  // The display kind has to be set before init_application runs, because start-up checks it and
  // decides there whether to go on.
  plat::headless_reset(headless_config(1024, 768, plat::DisplayKind::palette));
  plat::registry_use_memory();
  ASSERT_TRUE(plat::set_current_folder(game.path()));
  EXPECT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, ""), 1);
  EXPECT_EQ(display_kind, DISPLAY_PALETTE);
  // A result of 1 does not show which boxes appeared on the way, so the log is searched as well.
  for (const auto& b : plat::headless_box_log()) EXPECT_EQ(b.text.find("256-Farbenmodus"), std::string::npos);
  EXPECT_EQ(game.read("exit.dat"), std::vector<std::uint8_t>{1});
  // New 8-bit sections take the game palette as their colour table: an
  // index copied to a high-colour section shows the palette's colour.
  std::array<plat::PaletteEntry, 256> entries{};
  // Asserting the count first makes sure the loop compares 256 entries that were filled in, not
  // the zeros of the initialiser.
  ASSERT_EQ(plat::get_palette_entries(game_palette, 0, 256, entries.data()), 256u);
  for (std::size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(dib_colour_table[i].red, entries[i].red) << i;
    EXPECT_EQ(dib_colour_table[i].green, entries[i].green) << i;
    EXPECT_EQ(dib_colour_table[i].blue, entries[i].blue) << i;
    EXPECT_EQ(dib_colour_table[i].reserved, 0) << i;
  }
  // Three bytes a colour, 256 × 3 = 768, so colour 100 starts at byte 300. The loop above shows
  // only that table and palette agree; this ties both to the file.
  const std::vector<std::uint8_t> pal = game.read("1757.pal");
  ASSERT_EQ(pal.size(), 768u);
  EXPECT_EQ(dib_colour_table[100].red, pal[300]);
  EXPECT_EQ(dib_colour_table[100].green, pal[301]);
  EXPECT_EQ(dib_colour_table[100].blue, pal[302]);
  void* bits8 = nullptr;
  void* bits16 = nullptr;
  // A width of 4 leaves both bitmaps without row padding, so pixel (1, 1) has index 1 × 4 + 1 = 5
  // in each.
  plat::Hbitmap indexed = create_dib(nullptr, dib_colour_table.data(), 4, 2, 8, true, &bits8);
  plat::Hbitmap direct = create_dib(nullptr, nullptr, 4, 2, 16, true, &bits16);
  ASSERT_NE(indexed, nullptr);
  ASSERT_NE(direct, nullptr);
  static_cast<std::uint8_t*>(bits8)[5] = 100;  // row 1, column 1
  plat::Hdc from = plat::create_compatible_dc(nullptr), to = plat::create_compatible_dc(nullptr);
  // The previous objects are kept so they can be selected again before the deletes: GDI does not
  // delete a bitmap still selected into a context.
  plat::Hgdiobj old_from = plat::select_object(from, indexed), old_to = plat::select_object(to, direct);
  ASSERT_TRUE(plat::bit_blt(to, 0, 0, 4, 2, from, 0, 0, plat::ROP_SRCCOPY));
  // Each channel keeps its top five bits: red in bits 10 to 14, green in 5 to 9, blue in 0 to 4. A
  // red of 255 gives 31 << 10 = 0x7C00.
  const std::uint16_t expected = std::uint16_t(((pal[300] >> 3) << 10) | ((pal[301] >> 3) << 5) | (pal[302] >> 3));
  EXPECT_EQ(static_cast<std::uint16_t*>(bits16)[4 + 1], expected);
  plat::select_object(from, old_from);
  plat::select_object(to, old_to);
  plat::delete_dc(from);
  plat::delete_dc(to);
  plat::delete_object(indexed);
  plat::delete_object(direct);
  // Quitting gives the game palette back to the system.
  const plat::Hpalette palette = game_palette;
  ASSERT_NE(palette, nullptr);
  // Asked for no entries and given no buffer, the call returns the palette's size, which serves as
  // a test that the handle is still alive.
  EXPECT_GT(plat::get_palette_entries(palette, 0, 0, nullptr), 0u);
  // The answer is queued first because send_message returns only after the close, and the question
  // inside it, have been handled.
  plat::headless_answer_box(plat::ID_YES);
  plat::send_message(frame_window, plat::MSG_CLOSE, 0, 0);
  EXPECT_EQ(game.read("exit.dat"), std::vector<std::uint8_t>{2});
  EXPECT_EQ(game_palette, nullptr);
  // The copied handle is needed here: a null game_palette alone would not show that the palette
  // object itself was deleted.
  EXPECT_EQ(plat::get_palette_entries(palette, 0, 0, nullptr), 0u);
}

// The 256-colour program reads the 8-bit button sheet: half the bytes, in
// the front of the buffer both programs share.
TEST(Palette8, StandardButtonSheetIsThe8BitOne) { expect_standard_button_sheet(".\\vgk\\stdbut.vgk", 16896u); }

}  // namespace
