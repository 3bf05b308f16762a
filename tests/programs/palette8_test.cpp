// The 256-colour program on a palette display: the wallpaper of its frame,
// the title screen, and a level named on its command line with its ground,
// its party and its map panel, each pixel shown in the palette's colour of
// its index.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/message_loop.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/registry.h"
#include "platform/surface.h"
#include "front_end_road.h"
#include "level_one_view.h"
#include "temp_folder.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/graphics.h"
#include "ui/game_screen.h"
#include "ui/map_panel.h"
#include "view/scroll_position.h"
#include "world/game_options.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

int instance_marker = 0;

std::uint16_t colour_of(int index) {
  static const std::array<std::uint8_t, 768> pal = gen::art_palette();
  const std::size_t i = std::size_t(index) * 3;
  return std::uint16_t(((pal[i] >> 3) << 10) | ((pal[i + 1] >> 3) << 5) | (pal[i + 2] >> 3));
}

class Program8 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gen::write_fixed_files(game.path()));
    ASSERT_TRUE(gen::write_graphics(game.path()));
    ASSERT_TRUE(gen::write_world(game.path()));
    plat::headless_reset(headless_config(1024, 768, plat::DisplayKind::palette));
    plat::registry_use_memory();
    ASSERT_TRUE(plat::set_current_folder(scratch.path()));
    game_folder.clear();
    install_folder.clear();
    screen_mode = 0;
    game_speed = 1;
    quitting = 0;
    ASSERT_EQ(reg_create_key(registry_root_primary), 1);
    reg_set_root_key(registry_root_primary);
    ASSERT_EQ(reg_write_string(nullptr, "PATH", game.path().c_str()), 1);
  }
  void TearDown() override {
    if (plat::is_window(frame_window)) {
      quitting = 1;
      shutdown_application();
      plat::destroy_window(frame_window);
    }
    screen_mode = 0;
    fog_of_war_mode = 0;
  }
  std::uint16_t window_pixel(int x, int y) const {
    const plat::Surface* s = plat::headless_window_image(main_view_window);
    return s ? plat::display_pixel_to_555(*s, x, y) : 0;
  }
  void run_ticks(int n) {
    int code = 0;
    for (int i = 0; i < n; ++i) {
      plat::headless_advance(30);
      ASSERT_EQ(message_loop_pass(&code), 1);
    }
  }
  TempFolder game, scratch;
};

TEST_F(Program8, TheWallpaperAndTheTitleScreen) {
  ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, ""), 1);
  EXPECT_EQ(display_kind, DISPLAY_PALETTE);
  // Every surface is a byte section.
  EXPECT_EQ(back_buffer, nullptr);
  ASSERT_NE(back_buffer8, nullptr);
  ASSERT_NE(save_buffer8, nullptr);
  // The wallpaper tile: the gold picture below the tile window's caption,
  // in the indices it was painted in.
  const floating_window_record& tile = floating_windows[0];
  ASSERT_NE(tile.front.bits8, nullptr);
  EXPECT_EQ(tile.front.bits, nullptr);
  const std::vector<std::uint8_t> file = game.read("pcx/gold.pcx");
  ASSERT_GT(file.size(), 900u);
  int gold = 0;
  for (int y = 18; y < 256; y += 5)
    for (int x = 0; x < 256; x += 3) {
      const int i = tile.front.bits8[y * tile.surface_width + x];
      gold += (i >= gen::ramp_ochre && i < gen::ramp_ochre + 8) || (i >= gen::ramp_yellow && i < gen::ramp_yellow + 8);
    }
  EXPECT_EQ(gold, 48 * 86);
  // ... and the desktop around the view shows it in the palette's colours.
  run_ticks(10);
  EXPECT_EQ(screen_mode, 8);
  const std::vector<std::uint16_t> desktop = plat::headless_desktop_555();
  auto gilt = [](std::uint16_t p) {
    for (int k = 0; k < 8; ++k)
      if (p == colour_of(gen::ramp_ochre + k) || p == colour_of(gen::ramp_yellow + k)) return true;
    return false;
  };
  int shown = 0;
  for (int i = 0; i < 16; ++i) shown += gilt(desktop[std::size_t(740 * 1024 + 20 + i)]) ? 1 : 0;
  EXPECT_EQ(shown, 16);
}

TEST_F(Program8, CommandLineLevelOneShowsItsGroundItsPartyAndItsMap) {
  ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, "1 0"), 1);
  fog_of_war_mode = 1;  // without fog of war the whole level shows
  play_front_end_road();
  ASSERT_EQ(screen_mode, GAME_SCREEN);
  ASSERT_EQ(level_number, 1);
  run_ticks(40);
  std::vector<std::uint8_t> ground;
  ASSERT_TRUE(gen::painted_tile_sheet8("tiles/tiles2.vgk", 1015625, &ground));
  // The wall run, the hut's roof and the pond beside its beaver: pixel
  // (13, 3) of each cell's
  // tile in the colour of its index.
  const struct { int code, col, row; } cells[] = {{430, 5, 17}, {434, 22, 19}, {800, 3, 28}};
  for (const auto& c : cells) {
    ASSERT_EQ(tile_plane[c.row * map_width + c.col], c.code);
    const int index = ground[std::size_t(c.code) * 625 + 3 * 25 + 13];
    EXPECT_EQ(window_pixel((c.col - scroll_x) * 25 + 13, (c.row - scroll_y) * 25 + 3), colour_of(index)) << c.code;
  }
  // The party on its start cells in their frames, each pixel of a figure in
  // its index's colour, and the shadow's shade dithered below them.
  for (int s = 0; s < party_count; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    const int x = u.x - scroll_x * 25, y = u.y - scroll_y * 25;
    const auto frame = gen::unit_frame(u.sprite_code, u.last_frame);
    int matched = 0, figure = 0;
    for (int i = 0; i < 625; ++i) {
      if (frame[std::size_t(i)] == 0) continue;
      ++figure;
      matched += window_pixel(x + i % 25, y + i / 25) == colour_of(frame[std::size_t(i)]) ? 1 : 0;
    }
    EXPECT_GT(figure, 50);
    EXPECT_EQ(matched, figure) << s;
    int shade = 0;
    for (int dx = 0; dx < 25; ++dx) shade += window_pixel(x + dx, y + 22) == colour_of(gen::shadow_index) ? 1 : 0;
    EXPECT_GT(shade, 0) << s;
  }
  // The plain ground shows no mark: on each grass cell of the view, the
  // four pixels the map panel takes from its tile (column 0, rows 12 to
  // 15) show colours the cell shows at many other pixels (they were darker
  // shades of their own, a dark dot on every cell).
  int grass_cells = 0, marked_cells = 0;
  for (int row = 0; row < 20; ++row)
    for (int col = 0; col < 30; ++col) {
      const int code = tile_plane[(scroll_y + row) * map_width + scroll_x + col];
      if (code >= 80 || item_plane[(scroll_y + row) * map_width + scroll_x + col] != 0) continue;
      ++grass_cells;
      bool marked = false;
      for (int r = 12; r <= 15; ++r) {
        const std::uint16_t panel_pixel = window_pixel(col * 25, row * 25 + r);
        int alike = 0;
        for (int i = 0; i < 625; ++i) alike += window_pixel(col * 25 + i % 25, row * 25 + i / 25) == panel_pixel;
        marked = marked || alike < 10;
      }
      marked_cells += marked ? 1 : 0;
    }
  EXPECT_GT(grass_cells, 200);
  EXPECT_EQ(marked_cells, 0);
  // The map panel shows each cell's land in the colours its tile has in the
  // high-colour program, as near as the palette comes: each of its four
  // pixels in the art colour nearest to the tile's pixel it is taken from
  // (the grass was dotted with a dark blue, then with darker shades).
  ASSERT_TRUE(window_exists(map_panel_window));
  const plat::Surface* panel = plat::headless_window_image(window_handle(map_panel_window));
  ASSERT_NE(panel, nullptr);
  int probes = 0, off_colour = 0;
  for (int y = caption_height; y < panel->height; ++y)
    for (int x = 0; x < panel->width; ++x) {
      const std::int64_t cell = minimap_cell_at(x, y);
      if (cell < 0 || occupancy_plane[cell] != 0) continue;
      const std::uint16_t shown = plat::display_pixel_to_555(*panel, x, y);
      if (shown == 0x7FFF) continue;  // the view's rectangle
      const int code = tile_plane[cell] > 1577 ? 0 : tile_plane[cell];
      // Rows 12 and 13 of the tile give the block's top pixels, 14 and 15 its bottom ones.
      const int tile_row = 12 + 2 * ((y - caption_height) % 2) + x % 2;
      ++probes;
      off_colour += shown !=
                    colour_of(gen::nearest_art_index(gen::tile_pixel_unmarked("tiles/grass.vgk", code, 0, tile_row)));
    }
  EXPECT_GT(probes, 3000);
  EXPECT_EQ(off_colour, 0);
}

// A player's run of the program: the level box answered, play, a shot, quit.
TEST(ProgramRun8, LevelOneOnAPaletteDisplayRunsAndQuits) {
  TempFolder game, scratch;
  ASSERT_TRUE(generate_game_folder(game.path()));
  const std::string shot = scratch / "level1.png";
  std::ofstream(scratch / "script.txt") << "answer ok\n"
                                        << front_end_road_script(1) << "wait 1500\nshot " << shot
                                        << "\nclose\nanswer yes\n";
  const int status = run_program(test_bin() + "/ksn", {"1", "0"},
                                 {"KSN_BACKEND=headless", "KSN_DISPLAY=palette",
                                  "KSN_SCRIPT=" + (scratch / "script.txt"),
                                  "KSN_REGISTRY=" + (scratch / "registry.txt")},
                                 game.path());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(game.read("exit.dat"), std::vector<std::uint8_t>{2});
  Png picture;
  ASSERT_TRUE(read_png(shot, &picture));
  EXPECT_TRUE(shows_level_one(picture));
}

}  // namespace
