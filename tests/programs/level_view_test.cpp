// The program started with a level on its command line shows that level on
// the game screen: its ground, walls, pond and hut, the party on its start
// cells in their facings with their shadows, frame after frame; a laid trap
// as the player meets it.
#include <gtest/gtest.h>

#include <fstream>

#include "app/folders.h"
#include "app/main_windows.h"
#include "app/message_loop.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/registry.h"
#include "platform/surface.h"
#include "front_end_road.h"
#include "temp_folder.h"
#include "tools/gen.h"
#include "tools/art/art.h"
#include "ui/game_screen.h"
#include "view/scroll_position.h"
#include "view/tint_pixel.h"
#include "gfx/colour_table.h"
#include "missions/map_triggers.h"
#include "movement/unit_cells.h"
#include "resources/string_table.h"
#include "sound/sound_request_log.h"
#include "ui/pointer_cursor.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "world/game_options.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

int instance_marker = 0;

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gen::write_fixed_files(game.path()));
    ASSERT_TRUE(gen::write_graphics(game.path()));
    ASSERT_TRUE(gen::write_world(game.path()));
    plat::headless_reset();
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

  // The window's picture at a view pixel, as 5-5-5.
  std::uint16_t window_pixel(int x, int y) const {
    const plat::Surface* s = plat::headless_window_image(main_view_window);
    return s ? plat::display_pixel_to_555(*s, x, y) : 0;
  }
  // The view position of a map cell.
  static int cell_x(int col) { return (col - scroll_x) * 25; }
  static int cell_y(int row) { return (row - scroll_y) * 25; }
  // Pixel (x, y) of the painted ground tile `code` appears on the window at cell (col, row).
  bool ground_shown(int code, int col, int row, int x = 13, int y = 3) const {
    return window_pixel(cell_x(col) + x, cell_y(row) + y) == gen::tile_pixel("tiles/grass.vgk", code, x, y);
  }

  TempFolder game, scratch;
};

TEST_F(Program, CommandLineLevelOneIsShownOnTheGameScreen) {
  ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, "1 0"), 1);
  fog_of_war_mode = 1;  // without fog of war the whole level shows
  play_front_end_road();
  ASSERT_EQ(screen_mode, GAME_SCREEN);
  ASSERT_EQ(level_number, 1);
  ASSERT_EQ(map_width, 40);
  // Let the game run some ticks.
  int code = 0;
  for (int i = 0; i < 40; ++i) {
    plat::headless_advance(30);
    ASSERT_EQ(message_loop_pass(&code), 1);
  }
  EXPECT_TRUE(ground_shown(430, 5, 17));   // the wall run
  EXPECT_TRUE(ground_shown(434, 22, 19));  // the hut's roof
  // The pond, in whichever phase of its animation the steps have reached,
  // beside its beaver.
  const std::uint16_t pond = window_pixel(cell_x(3) + 13, cell_y(28) + 3);
  EXPECT_TRUE(ground_shown(800, 3, 28) || pond == gen::tile_pixel("16bitvgk/water.vgk", 3, 13, 3) ||
              pond == gen::tile_pixel("16bitvgk/water.vgk", 3 + 38, 13, 3));
  // The start marker's cross, below the exit flag that waves over its cell.
  EXPECT_TRUE(ground_shown(851, 10, 20, 12, 20));
  // The party on its start cells, in their frames: the mark of the set
  // and of the frame (facing x 3) in the middle of each figure.
  for (int s = 0; s < party_count; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    ASSERT_EQ(u.status, 0) << s;
    EXPECT_EQ(u.cell, level_start_cells[std::size_t(s)]);
    const int x = u.x - scroll_x * 25, y = u.y - scroll_y * 25;
    const auto frame = gen::unit_frame(u.sprite_code, u.last_frame);
    EXPECT_EQ(u.last_frame, u.facing * 3);
    int matched = 0, figure = 0;
    for (int i = 0; i < 625; ++i) {
      if (frame[std::size_t(i)] == 0) continue;
      ++figure;
      matched += window_pixel(x + i % 25, y + i / 25) == colour_table[frame[std::size_t(i)]] ? 1 : 0;
    }
    EXPECT_GT(figure, 50);
    EXPECT_EQ(matched, figure) << s;
    // Its shadow darkens the grass below its feet, sheared to the right.
    const int tile = tile_plane[u.cell];
    EXPECT_EQ(window_pixel(x + 16, y + 21), tint_pixel(gen::tile_pixel("tiles/grass.vgk", tile, 16, 21), 3)) << s;
  }
  // The sets were read for play.
  EXPECT_EQ(unit_sprite_sets[0].size(), 60625u);
  EXPECT_EQ(sprite_sets_unloaded, 0);
}

// Level 15's laid mantrap, north of the wall facing the flag: its iron jaws
// lie on the grass and the pointer names it; a member sent across it by the
// player's clicks is caught: the trap snaps with its sound and he falls.
TEST_F(Program, TheLaidTrapShowsItsJawsNamesItselfAndCatchesWhoWalksOntoIt) {
  ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, "15 0"), 1);
  fog_of_war_mode = 1;
  play_front_end_road();
  ASSERT_EQ(screen_mode, GAME_SCREEN);
  ASSERT_EQ(level_number, 15);
  int code = 0;
  // The script's lines played out, then passes of the loop 30 ms apart.
  const auto run = [&code](int passes, auto until) {
    for (int i = 0; i < 1000 && !plat::headless_script_done(); ++i) ASSERT_EQ(message_loop_pass(&code), 1);
    for (int i = 0; i < passes && !until(); ++i) {
      plat::headless_advance(30);
      ASSERT_EQ(message_loop_pass(&code), 1);
    }
  };
  run(20, [] { return false; });
  constexpr int col = 12, row = 12;
  const std::int32_t trap_cell = row * map_width + col;
  const map_trigger* trap = trigger_at_cell(trap_cell);
  ASSERT_NE(trap, nullptr);
  ASSERT_EQ(trap->type, 2);
  // The jaws as the trap's first frame draws them, the grass round them.
  const std::vector<std::uint8_t> jaws = game.read("vgk/mantrap.vgk");
  ASSERT_GE(jaws.size(), 625u);
  int drawn = 0, matched = 0;
  for (int i = 0; i < 625; ++i) {
    if (jaws[std::size_t(i)] == 0) continue;
    ++drawn;
    matched += window_pixel(cell_x(col) + i % 25, cell_y(row) + i / 25) == colour_table[jaws[std::size_t(i)]] ? 1 : 0;
  }
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(matched, drawn);
  EXPECT_EQ(jaws[0], 0);
  EXPECT_TRUE(ground_shown(tile_plane[trap_cell], col, row, 0, 0));
  // The pointer over it names it.
  const auto desktop = [](int x, int y) {
    plat::Point p{x, y};
    plat::client_to_screen(main_view_window, &p);
    return std::to_string(p.x) + " " + std::to_string(p.y);
  };
  plat::headless_script_line("move " + desktop(cell_x(col) + 12, cell_y(row) + 12));
  plat::headless_script_line("move " + desktop(cell_x(col) + 13, cell_y(row) + 13));
  run(5, [] { return false; });
  EXPECT_EQ(pointer_hint, res::find_string(20555));  // "Piège"
  // Member 1, east of the trap on its row, selected and sent west across it.
  place_unit(1, col + 2, row, 8);
  update_unit_cells(1);
  run(5, [] { return false; });
  plat::headless_script_line("click " + desktop(cell_x(col + 2) + 12, cell_y(row) + 12));
  run(10, [] { return false; });
  ASSERT_EQ(unit_table[1].selected, 1);
  clear_sound_request_log();
  plat::headless_script_line("click " + desktop(cell_x(col - 2) + 12, cell_y(row) + 12));
  bool snapped = false;
  run(300, [&snapped] {
    for (const logged_sound_request& r : sound_request_log()) snapped = snapped || r.file == ".\\fx\\FX_MTRAP.WAV";
    return snapped && unit_table[1].status != 0;
  });
  EXPECT_TRUE(snapped);
  EXPECT_NE(unit_table[1].status, 0);
  EXPECT_EQ(unit_table[1].cell, trap_cell);
}

}  // namespace

// The same as a player's run of the program: the level box answered, some
// play, a shot of the desktop, and a quit.
#include "level_one_view.h"
#include "startup_fixture.h"

namespace {

TEST(ProgramRun, LevelOneRunsAndQuits) {
  TempFolder game, scratch;
  ASSERT_TRUE(generate_game_folder(game.path()));
  const std::string shot = scratch / "level1.png";
  std::ofstream(scratch / "script.txt") << "answer ok\n"
                                        << front_end_road_script(1) << "wait 1500\nshot " << shot
                                        << "\nclose\nanswer yes\n";
  const int status = run_program(test_bin() + "/ksn16", {"1", "0"},
                                 {"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                  "KSN_REGISTRY=" + (scratch / "registry.txt"),
                                  "KSN_BOX_LOG=" + (scratch / "boxes.txt")},
                                 game.path());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(game.read("exit.dat"), std::vector<std::uint8_t>{2});
  Png picture;
  ASSERT_TRUE(read_png(shot, &picture));
  EXPECT_TRUE(shows_level_one(picture));
  const std::vector<std::uint8_t> boxes = scratch.read("boxes.txt");
  const std::string log(boxes.begin(), boxes.end());
  EXPECT_NE(log.find("BRITISH SIDE\tLevel :- 1\t"), std::string::npos) << log;
  EXPECT_EQ(log.find("impossible de charger"), std::string::npos) << log;
}

}  // namespace
