// The 256-colour program accepts a palette display.
#include <gtest/gtest.h>

#include "app/main_windows.h"
#include "app/startup.h"
#include "gfx/palette.h"
#include "platform/gdi.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "startup_fixture.h"

namespace {

int instance_marker = 0;

TEST(Palette8, AcceptsAPaletteDisplay) {
  TempFolder game, scratch;
  ASSERT_TRUE(generate_game_folder(game.path()));
  ::setenv("KSN_REGISTRY", (scratch / "registry.txt").c_str(), 1);
  plat::headless_reset(headless_config(1024, 768, plat::DisplayKind::palette));
  plat::registry_use_memory();
  ASSERT_TRUE(plat::set_current_folder(game.path()));
  EXPECT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, ""), 1);
  EXPECT_EQ(display_kind, DISPLAY_PALETTE);
  for (const auto& b : plat::headless_box_log()) EXPECT_EQ(b.text.find("256-Farbenmodus"), std::string::npos);
  EXPECT_EQ(game.read("exit.dat"), std::vector<std::uint8_t>{1});
  // Quitting gives the game palette back to the system.
  const plat::Hpalette palette = game_palette;
  ASSERT_NE(palette, nullptr);
  EXPECT_GT(plat::get_palette_entries(palette, 0, 0, nullptr), 0u);
  plat::headless_answer_box(plat::ID_YES);
  plat::send_message(frame_window, plat::MSG_CLOSE, 0, 0);
  EXPECT_EQ(game.read("exit.dat"), std::vector<std::uint8_t>{2});
  EXPECT_EQ(game_palette, nullptr);
  EXPECT_EQ(plat::get_palette_entries(palette, 0, 0, nullptr), 0u);
}

// The 256-colour program reads the 8-bit button sheet: half the bytes, in
// the front of the buffer both programs share.
TEST(Palette8, StandardButtonSheetIsThe8BitOne) {
  expect_standard_button_sheet(".\\vgk\\stdbut.vgk", 16896u);
}

}  // namespace
