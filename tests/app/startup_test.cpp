// Start-up on the headless layer: registry roots, the command line, the
// desktop and display checks, the exit marker, the game tick and quitting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/debug_switches.h"
#include "app/exit_marker.h"
#include "app/floating_windows.h"
#include "app/interface_images.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/message_loop.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "gfx/surfaces.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "startup_fixture.h"
#include "ui/game_screen.h"
#include "view/view_scrolling.h"
#include "world/level_state.h"
#include "world/map_planes.h"

namespace {

int instance_marker = 0;

// Each test gets its own generated game folder and scratch folder. The calls go in a fixed order:
// start_layer resets the layer and the globals, seed_second_root fills the registry, files are
// changed if the case needs it, and start runs start-up. Tests with a table of cases repeat this
// order for each case on the same game folder.
class Startup : public ::testing::Test {
 protected:
  // The layer is not reset here, so a test picks its own desktop size and display kind through
  // start_layer.
  void SetUp() override {
    ASSERT_TRUE(generate_game_folder(game.path()));
    registry_file = scratch / "registry.txt";
    ::setenv("KSN_REGISTRY", registry_file.c_str(), 1);
  }

  // A fresh layer, started from a folder that is not the game folder.
  void start_layer(int w = 1024, int h = 768, plat::DisplayKind d = plat::DisplayKind::high_colour) {
    fresh_headless_layer(headless_config(w, h, d));
    plat::registry_use_memory();
    // With the scratch folder current, start-up can reach the game folder only through the
    // registry. A test that wants the current folder used must set it after this call.
    ASSERT_TRUE(plat::set_current_folder(scratch.path()));
    // These are globals that outlive a test, so values left by an earlier start or case are put
    // back here.
    game_folder.clear();
    install_folder.clear();
    screen_mode = 0;
    game_speed = 1;
    quitting = 0;
    animation_enabled = 0;
  }

  // A fresh layer on the game screen at speed 1, ticking.
  void start_game_ticks() {
    // Start-up is not run for these tests; the state the loop looks at is set by hand, after
    // start_layer has cleared it.
    start_layer();
    screen_mode = GAME_SCREEN;
    game_speed = 1;
    animation_enabled = 1;
    app_active = 1;
  }

  // Only the second root exists, with "PATH" naming the game folder.
  void seed_second_root(const std::string& install = "") {
    // reg_write_string names no root and writes to the selected one, so the key is created and
    // selected first. It stays selected, and a test can add further values straight after this
    // call.
    ASSERT_EQ(reg_create_key(registry_root_fallback), 1);
    reg_set_root_key(registry_root_fallback);
    ASSERT_EQ(reg_write_string(nullptr, "PATH", game.path().c_str()), 1);
    // An empty argument writes no value at all. A test that needs "INSTALL" present but empty has
    // to write it itself.
    if (!install.empty()) reg_write_string(nullptr, "INSTALL", install.c_str());
  }

  // Gives back the result of init_application: 1 when the program may run, 0 when start-up was
  // refused or failed.
  int start(const std::string& command_line = "") {
    return init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, command_line);
  }

  // Reads the raw byte instead of calling read_exit_marker, which maps values: it returns 0 for a
  // stored 1 and 1 for a stored 2. The result is -1 unless the file holds exactly one byte.
  int exit_marker() const {
    const std::vector<std::uint8_t> bytes = game.read("exit.dat");
    return bytes.size() == 1 ? bytes[0] : -1;
  }

  // The whole text must match, so tests that know only the beginning of a message search the log
  // themselves.
  static int boxes_with_text(const std::string& text) {
    int n = 0;
    for (const auto& b : plat::headless_box_log()) n += b.text == text ? 1 : 0;
    return n;
  }
  // The quit question is asked in the message window, logged under its title.
  static int boxes_with_caption(const std::string& caption) {
    int n = 0;
    for (const auto& b : plat::headless_box_log()) n += b.caption == caption ? 1 : 0;
    return n;
  }

  TempFolder game, scratch;
  std::string registry_file;
};

TEST_F(Startup, StartsFromTheSecondRootOnAGeneratedFolder) {
  start_layer();
  seed_second_root("E:\\somewhere");
  ASSERT_EQ(start(), 1);
  // resolve_path brings the temporary folder's name into the form current_folder reports; the raw
  // strings may differ.
  EXPECT_EQ(plat::current_folder(), plat::resolve_path(game.path()));
  EXPECT_EQ(game_folder, plat::current_folder());
  EXPECT_EQ(install_folder, "E:\\KSN");
  plat::Rect client{};
  ASSERT_TRUE(plat::get_client_rect(main_view_window, &client));
  // The desktop here is 1024 by 768, so this also shows that the view keeps 800 by 600 and does
  // not grow with the screen.
  EXPECT_EQ(client.width(), 800);
  EXPECT_EQ(client.height(), 600);
  EXPECT_EQ(view_client_width, 800);
  EXPECT_EQ(view_client_height, 600);
  std::uint32_t valid = 0;
  EXPECT_NE(reg_read_dword(nullptr, "VALID", 0, &valid), 0);  // the second root stayed selected
  EXPECT_EQ(valid, 1u);
  EXPECT_EQ(exit_marker(), 1);
  EXPECT_EQ(animation_enabled, 1);
  // -1 means no level was asked for; level 0 is a valid number on the command line and cannot
  // serve for that.
  EXPECT_EQ(command_line_level, -1);
  // Each unexpected box becomes a failure of its own with caption and text, which tells more than
  // a wrong count would.
  for (const auto& b : plat::headless_box_log()) ADD_FAILURE() << "box: " << b.caption << ": " << b.text;
  EXPECT_TRUE(plat::is_window_visible(main_view_window));
  EXPECT_NE(window_dc, nullptr);
  EXPECT_NE(back_buffer_dc, nullptr);
  // Window 0 exists hidden and holds the wallpaper picture.
  ASSERT_NE(window_handle(0), nullptr);
  EXPECT_FALSE(plat::is_window_visible(window_handle(0)));
  const std::uint16_t* tile = window_bits(0);
  int lit = 0;
  // The mask drops the top bit and leaves the 15 colour bits, so a pixel counts only if it has
  // some colour. A picture that was never loaded would give 0.
  for (int i = 0; i < 256 * 256; ++i) lit += (tile[i] & 0x7FFF) != 0 ? 1 : 0;
  EXPECT_GT(lit, 0);
}

TEST_F(Startup, WithoutRegistryTheCurrentFolderIsTheGameFolder) {
  start_layer();
  // This must follow start_layer, which makes the scratch folder current. No root is created, so
  // there is no "PATH" to find.
  ASSERT_TRUE(plat::set_current_folder(game.path()));
  ASSERT_EQ(start(), 1);
  EXPECT_EQ(game_folder, plat::resolve_path(game.path()));
  EXPECT_TRUE(install_folder.empty());
  EXPECT_EQ(exit_marker(), 1);
}

// Only the drive letter of "INSTALL" counts; without one there is no
// install folder at all.
TEST_F(Startup, InstallFolderComesFromTheDriveLetter) {
  struct Case {
    const char* install;  // null: no value
    const char* folder;
  } cases[] = {{nullptr, ""}, {"", ""}, {"E:\\somewhere", "E:\\KSN"}, {"d", "d:\\KSN"}};
  // The string has 3 + 300 = 303 characters, and its drive letter must still be found.
  const std::string long_install = "F:\\" + std::string(300, 'x');  // longer than any fixed buffer
  for (const Case& c : cases) {
    start_layer();
    seed_second_root();
    // Null leaves the value absent, while "" stores an empty one. Both must end with an empty
    // install folder.
    if (c.install != nullptr) {
      ASSERT_EQ(reg_write_string(nullptr, "INSTALL", c.install), 1);
    }
    ASSERT_EQ(start(), 1) << (c.install ? c.install : "none");
    EXPECT_EQ(install_folder, c.folder) << (c.install ? c.install : "none");
  }
  start_layer();
  seed_second_root(long_install);
  ASSERT_EQ(start(), 1);
  EXPECT_EQ(install_folder, "F:\\KSN");
}

// A missing or short image is reported once and start-up goes on.
TEST_F(Startup, MissingImageIsReportedAndStartUpGoesOn) {
  start_layer();
  seed_second_root();
  // One image is removed and another cut to three bytes. Only the removed one may put up a box;
  // the short one is loaded as far as it goes.
  std::filesystem::remove(game / "vgk/menu38.vgk");
  game.write("vgk/feet.vgk", {1, 2, 3});
  ASSERT_EQ(start(), 1);
  const std::string text = res::find_string(21906);
  // The expected text is the string table entry up to its "%s", then the full path, then the
  // reason for a file that is not there.
  EXPECT_EQ(boxes_with_text(text.substr(0, text.find("%s")) + (game / "vgk/menu38.vgk") +
                            ". Le fichier ou son dossier n'existe pas."),
            1);
  EXPECT_EQ(plat::headless_box_log().size(), 1u);
  // The bytes 1, 2, 3 land at indexes 0 to 2, and index 3 shows that nothing was written past the
  // end of the short file.
  EXPECT_EQ(footprint_marks[2], 3);
  EXPECT_EQ(footprint_marks[3], 0);
  EXPECT_EQ(exit_marker(), 1);
}

// A folder name longer than any fixed buffer is read whole from the first
// root: cutting it would fall back to the second root's folder.
TEST_F(Startup, LongGameFolderPathIsReadWhole) {
  // The two names and the slash make 241 characters, and the scratch path brings the rest; the
  // assertion below checks that the total passes 260. Two levels are used because file systems
  // commonly limit a single name to 255.
  const std::string deep = scratch / (std::string(120, 'a') + "/" + std::string(120, 'b'));
  ASSERT_GT(deep.size(), 260u);
  ASSERT_TRUE(generate_game_folder(deep));
  start_layer();
  // The second root names a complete game folder too, so a fallback would still start with result
  // 1. Only the comparison of game_folder can tell the two apart.
  seed_second_root();
  ASSERT_EQ(reg_create_key(registry_root_primary), 1);
  // seed_second_root left the second root selected; without this line the long path would
  // overwrite its "PATH".
  reg_set_root_key(registry_root_primary);
  ASSERT_EQ(reg_write_string(nullptr, "PATH", deep.c_str()), 1);
  ASSERT_EQ(start(), 1);
  EXPECT_EQ(game_folder, plat::resolve_path(deep));
  EXPECT_EQ(plat::current_folder(), game_folder);
}

// The high-colour program reads its own 16-bit button sheet, whole.
TEST(InterfaceImages, HighColourStandardButtonSheet) {
  // The size is twice the 16896 bytes of the 8-bit sheet: the same number of pixels at two bytes
  // each.
  expect_standard_button_sheet(".\\16bitvgk\\stdbut.vgk", 33792u);
}

// Sheets drawn with more frames than their files hold read the file's bytes
// and leave the frames past it zero.
TEST_F(Startup, SheetsDrawnPastTheirFilesHaveRoomForEveryFrame) {
  start_layer();
  seed_second_root();
  ASSERT_EQ(start(), 1);
  // A frame takes 625 bytes. cloud2 holds 31875 / 625 = 51 frames in a buffer for 70, axe 8 in a
  // buffer for 9, and dynamite 5 in a buffer for 6.
  struct Case {
    const char* name;
    std::uint8_t* buffer;
    std::size_t buffer_bytes, file_bytes;
  } cases[] = {{".\\vgk\\cloud2.vgk", fog_tiles.data(), fog_tiles.size(), 31875},
               {".\\vgk\\axe.vgk", axe_frames.data(), axe_frames.size(), 5000},
               {".\\vgk\\knife.vgk", knife_frames.data(), knife_frames.size(), 5000},
               {".\\vgk\\dynamite.vgk", dynamite_frames.data(), dynamite_frames.size(), 3125}};
  interface_image list[48];
  const int count = interface_image_list(list, 48);
  for (const Case& c : cases) {
    EXPECT_EQ(c.buffer_bytes % 625, 0u) << c.name;
    EXPECT_GT(c.buffer_bytes, c.file_bytes) << c.name;
    // Without this flag a sheet that is not in the list would skip the checks inside the loop and
    // pass unnoticed.
    bool listed = false;
    for (int i = 0; i < count; ++i)
      if (std::strcmp(list[i].name, c.name) == 0) {
        listed = true;
        EXPECT_EQ(list[i].buffer, c.buffer) << c.name;
        EXPECT_EQ(list[i].bytes, c.file_bytes) << c.name;
      }
    EXPECT_TRUE(listed) << c.name;
    int last_frame_lit = 0;  // the file's last frame was read
    // For axe these are bytes 4375 to 4999. A read that stopped a frame early would leave them
    // zero.
    for (std::size_t i = c.file_bytes - 625; i < c.file_bytes; ++i) last_frame_lit += c.buffer[i] != 0 ? 1 : 0;
    EXPECT_GT(last_frame_lit, 0) << c.name;
    int lit = 0;
    // For axe these are bytes 5000 to 5624, the ninth frame, which has no data in the file.
    for (std::size_t i = c.file_bytes; i < c.buffer_bytes; ++i) lit += c.buffer[i] != 0 ? 1 : 0;
    EXPECT_EQ(lit, 0) << c.name;
  }
  EXPECT_EQ(axe_frames.size(), 9u * 625);
  EXPECT_EQ(dynamite_frames.size(), 6u * 625);
  EXPECT_EQ(fog_tiles.size(), 70u * 625);
}

TEST_F(Startup, CommandLineRule) {
  // The cases pin the limits: levels 0 to 36 pass and 37 does not, and the side must be 0 or 1. A
  // second word that is missing or not a number counts as side 0, so "12 x" is accepted while "12
  // 2" is refused. The eleven-digit number does not fit in 32 bits and must be refused as well.
  struct Case {
    const char* line;
    int accepted, level, side;
  } cases[] = {
      {"12 1", 1, 12, 1}, {"5 1", 1, 5, 1},  {"7", 1, 7, 0},      {"0 0", 1, 0, 0},
      {"36 0", 1, 36, 0}, {"99 0", 0, 0, 0}, {"abc", 0, 0, 0},    {"37 1", 0, 0, 0},
      {"5 2", 0, 0, 0},   {"-1 0", 0, 0, 0}, {"", 0, 0, 0},       {"99999999999 1", 0, 0, 0},
      {"12 -1", 0, 0, 0}, {"12 2", 0, 0, 0}, {"12 +1", 1, 12, 1}, {"12 x", 1, 12, 0},
  };
  for (const Case& c : cases) {
    // -5 is neither a valid level nor a valid side, so an accepted line that failed to store one
    // of them would show. After a refusal the two values are not checked.
    std::int32_t level = -5, side = -5;
    EXPECT_EQ(parse_command_line(c.line, &level, &side), c.accepted) << c.line;
    if (c.accepted != 0) {
      EXPECT_EQ(level, c.level) << c.line;
      EXPECT_EQ(side, c.side) << c.line;
    }
  }
}

TEST_F(Startup, CommandLineShowsTheLevelBox) {
  // A null caption marks a line that must be ignored: no level box appears and the level stays -1.
  struct Case {
    const char* line;
    int level, side;
    const char* caption;
  } cases[] = {{"12 1", 12, 1, "FRENCH SIDE"}, {"5 1", 5, 1, "FRENCH SIDE"}, {"7", 7, 0, "BRITISH SIDE"},
               {"99 0", -1, 0, nullptr},       {"abc", -1, 0, nullptr},      {"", -1, 0, nullptr},
               {"12 -1", -1, 0, nullptr},      {"12 2", -1, 0, nullptr}};
  for (const Case& c : cases) {
    start_layer();
    seed_second_root();
    // A refused command line does not stop the program; start-up returns 1 for these cases too.
    ASSERT_EQ(start(c.line), 1) << c.line;
    EXPECT_EQ(command_line_level, c.level) << c.line;
    const std::string text = "Level :- " + std::to_string(c.level);
    if (c.caption == nullptr) {
      EXPECT_EQ(boxes_with_text("Level :- -1"), 0);
      // rfind with position 0 finds the text only at the very start, so npos means that no box
      // begins with it, whatever the number.
      for (const auto& b : plat::headless_box_log()) EXPECT_EQ(b.text.rfind("Level :-", 0), std::string::npos);
      continue;
    }
    EXPECT_EQ(command_line_side, c.side);
    EXPECT_EQ(local_side(), c.side);  // the title screen gave player 0 the side
    EXPECT_GT(plane_cell_capacity, 0);
    bool seen = false;
    for (const auto& b : plat::headless_box_log())
      if (b.text == text) {
        seen = true;
        EXPECT_EQ(b.caption, c.caption);
      }
    EXPECT_TRUE(seen) << c.line;
  }
}

TEST_F(Startup, DesktopSmallerThan800By600IsRefused) {
  const char* refusal = res::find_string(20345);
  ASSERT_NE(refusal, nullptr);
  // 1024 by 500 fails on height alone and 799 by 600 misses the width by one pixel, while exactly
  // 800 by 600 is accepted.
  struct Case {
    int w, h, result;
  } cases[] = {{640, 480, 0}, {1024, 500, 0}, {799, 600, 0}, {800, 600, 1}};
  for (const Case& c : cases) {
    start_layer(c.w, c.h);
    seed_second_root();
    EXPECT_EQ(start(), c.result) << c.w << "x" << c.h;
    EXPECT_EQ(boxes_with_text(refusal), c.result == 0 ? 1 : 0) << c.w << "x" << c.h;
  }
}

TEST_F(Startup, HighColourProgramRefusesAPaletteDisplay) {
  start_layer(1024, 768, plat::DisplayKind::palette);
  seed_second_root();
  EXPECT_EQ(start(), 0);
  // The display kind is recorded even though start-up then refuses it.
  EXPECT_EQ(display_kind, DISPLAY_PALETTE);
  ASSERT_FALSE(plat::headless_box_log().empty());
  // The umlaut is the single byte 0xFC, not UTF-8, and the escape ends there because h is not a
  // hex digit. Only the beginning of the message is compared.
  EXPECT_EQ(plat::headless_box_log().back().text.rfind("Sie f\xFChren die 16 Bit-Grafikversion", 0), 0u);
  EXPECT_EQ(exit_marker(), -1);  // start-up never got to its end
}

TEST_F(Startup, DebugSwitches) {
  // The last case has both files: nodeath.txt wins, and the mode stays 0 in spite of the "3". That
  // file is written empty, so its presence alone is what counts.
  struct Case {
    const char* debug;  // content of debug.dat, null for none
    bool nodeath;
    int mode, no_death;
  } cases[] = {{"3", false, 3, 0}, {"2", false, 2, 0}, {"x", false, 0, 0}, {nullptr, false, 0, 0}, {"3", true, 0, 1}};
  for (const Case& c : cases) {
    start_layer();
    // The overload with an error code does not throw, and a file that is not there is no error.
    // Each case must begin without the files of the one before.
    std::error_code ec;
    std::filesystem::remove(game / "debug.dat", ec);
    std::filesystem::remove(game / "nodeath.txt", ec);
    if (c.debug != nullptr) game.write("debug.dat", {std::uint8_t(c.debug[0])});
    if (c.nodeath) game.write("nodeath.txt", {});
    // read_debug_switches is called without start-up, so the folder it looks in has to be set by
    // hand.
    game_folder = game.path();
    developer_mode = 0;
    read_debug_switches();
    EXPECT_EQ(developer_mode, c.mode);
    EXPECT_EQ(no_death_switch, c.no_death);
  }
}

// Follows the marker through a run. A missing file reads as 0, and so does the 1 written at the
// start; the 2 written on closing reads as 1. The 7 comes back unchanged.
TEST_F(Startup, ExitMarkerValues) {
  start_layer();
  game_folder = game.path();
  std::error_code ec;
  std::filesystem::remove(game / "exit.dat", ec);
  EXPECT_EQ(read_exit_marker(), 0);
  write_exit_marker_started();
  EXPECT_EQ(exit_marker(), 1);
  EXPECT_EQ(read_exit_marker(), 0);
  write_exit_marker_closed();
  EXPECT_EQ(exit_marker(), 2);
  EXPECT_EQ(read_exit_marker(), 1);
  game.write("exit.dat", {7});
  EXPECT_EQ(read_exit_marker(), 7);
}

TEST_F(Startup, GameTickNeedsMoreThan50Ms) {
  start_game_ticks();
  // The limit is strict: after 50 ms nothing happens, and after 51 ms the tick is taken and its
  // time stored.
  for (std::uint32_t wait : {50u, 51u}) {
    last_frame_tick = plat::time_get_time();
    const std::uint32_t before = last_frame_tick;
    // The clock of the headless layer is moved by exactly this amount, so the result does not
    // depend on how fast the test runs.
    plat::headless_advance(wait);
    int code = 0;
    ASSERT_EQ(message_loop_pass(&code), 1);
    if (wait == 50) EXPECT_EQ(last_frame_tick, before);
    else EXPECT_EQ(last_frame_tick, before + 51);
  }
}

// With nothing in the queue the loop sleeps until the next tick is due:
// two passes a tick, one tick every 51 ms of the clock.
TEST_F(Startup, GameTickLoopWaitsInsteadOfSpinning) {
  start_game_ticks();
  last_frame_tick = plat::time_get_time();
  const std::uint32_t start_time = last_frame_tick;
  int ticks = 0, passes = 0, code = 0;
  // One pass finds the tick not yet due and sleeps until it is, the next one runs it. Twenty ticks
  // therefore take 20 × 51 = 1020 ms of the layer's clock and at most 40 passes.
  while (ticks < 20) {
    const std::uint32_t before = last_frame_tick;
    ASSERT_EQ(message_loop_pass(&code), 1);
    // The bound turns a loop that never reaches its next tick into a failure instead of a test
    // that hangs.
    ASSERT_LT(++passes, 1000) << "the loop spins";
    if (last_frame_tick != before) {
      EXPECT_EQ(last_frame_tick - before, 51u);
      ++ticks;
    }
  }
  EXPECT_EQ(plat::time_get_time() - start_time, 51u * 20);
  EXPECT_LE(passes, 2 * ticks);
}

// Idle passes count toward edge scrolling only on the game screen of an
// active application.
TEST_F(Startup, IdlePassesCountOnlyWhileActiveOnTheGameScreen) {
  start_game_ticks();
  scroll_direction = 1;
  idle_scroll_count = 0;
  for (int i = 0; i < 29; ++i) EXPECT_EQ(idle_work(), 1);
  EXPECT_EQ(idle_scroll_count, 29);
  // One condition is switched off at a time: first the active flag, then, with that restored, the
  // game screen. The count must stay at 29 in both cases.
  app_active = 0;
  EXPECT_EQ(idle_work(), 1);
  EXPECT_EQ(idle_scroll_count, 29);
  app_active = 1;
  screen_mode = 0;
  idle_work();
  EXPECT_EQ(idle_scroll_count, 29);
  // start_layer does not reset the scroll direction, so it is cleared here for the tests that
  // follow.
  scroll_direction = 0;
}

// A close request that comes while a start-up box is open waits until
// start-up has returned: no shutdown inside start-up, then one question.
TEST_F(Startup, CloseDuringAStartUpBoxIsAskedOnceStartUpHasReturned) {
  start_layer();
  seed_second_root();
  // The missing image is what opens a box during start-up, which gives the scripted close
  // something to arrive in.
  std::filesystem::remove(game / "vgk/menu38.vgk");
  // The script must be in place before start, because it plays while start-up is held up by the
  // box: the close comes first, then the answer that lets start-up go on.
  for (const char* line : {"wait 100", "close", "answer ok"}) plat::headless_script_line(line);
  ASSERT_EQ(start(), 1);
  const std::string question = res::find_string(20330);
  EXPECT_TRUE(plat::is_window(frame_window));
  EXPECT_NE(window_dc, nullptr);
  EXPECT_EQ(quitting, 0);
  EXPECT_EQ(animation_enabled, 1);
  EXPECT_EQ(exit_marker(), 1);
  // The close has been received by now but is only held; the question may not appear before the
  // message loop runs.
  EXPECT_EQ(boxes_with_caption(question), 0);
  EXPECT_EQ(boxes_with_text(res::find_string(15)), 0);  // the timer started
  // The loop asks the held question once; yes ends the program.
  plat::headless_answer_box(plat::ID_YES);
  int code = -1, passes = 0;
  // A pass returns 0 once the program is to end. The cap of 100 keeps a lost quit from hanging the
  // test, and the check below fails if the cap was reached.
  while (message_loop_pass(&code) != 0 && ++passes < 100) {
  }
  EXPECT_LT(passes, 100);
  EXPECT_EQ(boxes_with_caption(question), 1);
  EXPECT_EQ(exit_marker(), 2);
  EXPECT_FALSE(plat::is_window(frame_window));
}

TEST_F(Startup, CloseAnsweredNoKeepsRunning) {
  start_layer();
  seed_second_root();
  ASSERT_EQ(start(), 1);
  // The answer is queued before the close is sent, because the question is asked and answered
  // within send_message.
  plat::headless_answer_box(plat::ID_NO);
  plat::send_message(frame_window, plat::MSG_CLOSE, 0, 0);
  EXPECT_TRUE(plat::is_window(frame_window));
  // After a no the 30 ms work must be enabled, or the game would go on with its animation standing
  // still.
  EXPECT_EQ(animation_enabled, 1);
  EXPECT_EQ(quitting, 0);
  EXPECT_EQ(exit_marker(), 1);
  EXPECT_NE(window_dc, nullptr);
}

TEST_F(Startup, CloseAnsweredYesShutsDown) {
  start_layer();
  seed_second_root();
  ASSERT_EQ(start(), 1);
  plat::headless_answer_box(plat::ID_YES);
  // The shutdown runs inside this call, so its results can be checked right after it without a
  // pass of the message loop.
  plat::send_message(frame_window, plat::MSG_CLOSE, 0, 0);
  EXPECT_EQ(exit_marker(), 2);
  EXPECT_EQ(quitting, 1);
  EXPECT_FALSE(plat::is_window(frame_window));
  EXPECT_EQ(window_dc, nullptr);
  EXPECT_EQ(back_buffer_dc, nullptr);
  EXPECT_EQ(save_buffer_dc, nullptr);
  // The frame's destruction posted the quit message.
  int code = -1, passes = 0;
  // Empties the queue until the quit message is reached. The code starts at -1, so the 0 expected
  // below must have been stored by the loop.
  while (message_loop_pass(&code) != 0 && ++passes < 100) {
  }
  EXPECT_LT(passes, 100);
  EXPECT_EQ(code, 0);
}

TEST_F(Startup, FailuresEndStartUpWithTheirMessage) {
  // skip is the number of calls that succeed before one fails, so 0, 1 and 2 hit the first, second
  // and third class registration, each with its own message. A string_id of 0 means no box is
  // expected. The failed timer is the one case where start-up reports the failure and still
  // returns 1.
  struct Case {
    plat::Fault fault;
    int skip, string_id, result;
  } cases[] = {
      {plat::Fault::register_class, 0, 20374, 0}, {plat::Fault::register_class, 1, 20375, 0},
      {plat::Fault::register_class, 2, 20376, 0}, {plat::Fault::get_dc, 0, 20342, 0},
      {plat::Fault::get_screen_dc, 0, 0, 0},      {plat::Fault::create_compatible_dc, 0, 20348, 0},
      {plat::Fault::set_timer, 0, 15, 1},
  };
  for (const Case& c : cases) {
    start_layer();
    seed_second_root();
    plat::fault_set(c.fault, c.skip, 1);
    const int result = start();
    // Cleared before the checks, so that a fault which was not used up cannot strike in the next
    // case.
    plat::fault_clear_all();
    EXPECT_EQ(result, c.result) << int(c.fault) << " " << c.skip;
    if (c.string_id != 0) {
      EXPECT_EQ(boxes_with_text(res::find_string(c.string_id)), 1) << c.string_id;
    } else {
      EXPECT_TRUE(plat::headless_box_log().empty());
    }
    if (c.result == 1) {
      EXPECT_EQ(animation_enabled, 0);  // no timer: no 30 ms work
    }
  }
}

TEST_F(Startup, FailedMemoryBlockEndsStartUpAfterItsBox) {
  start_layer();
  seed_second_root();
  // Two allocations succeed and the third fails. The box text "3" below is thus the block's number
  // counted from one.
  plat::fault_set(plat::Fault::global_alloc, 2, 1);  // the third block
  EXPECT_EQ(start(), 0);
  plat::fault_clear_all();
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(plat::headless_box_log()[0].caption, "GMA Err");
  EXPECT_EQ(plat::headless_box_log()[0].text, "3");
  // Start-up that fails this late must also take down the frame window it had created.
  EXPECT_FALSE(plat::is_window(frame_window));
  EXPECT_EQ(exit_marker(), -1);
}

TEST_F(Startup, ShutdownReportsAFailedReleaseOfTheViewDc) {
  start_layer();
  seed_second_root();
  ASSERT_EQ(start(), 1);
  // The count of -1 keeps the fault active until it is cleared, so it does not matter which
  // release during the shutdown is the view's.
  plat::fault_set(plat::Fault::release_dc, 0, -1);
  plat::headless_answer_box(plat::ID_YES);
  plat::send_message(frame_window, plat::MSG_CLOSE, 0, 0);
  plat::fault_clear_all();
  EXPECT_EQ(boxes_with_text(res::find_string(20353)), 1);
  // The failed release is reported but does not stop the shutdown, which still writes the closing
  // marker.
  EXPECT_EQ(exit_marker(), 2);
}

TEST_F(Startup, DeactivationMinimisesTheFrameUnlessQuitting) {
  start_layer();
  seed_second_root();
  ASSERT_EQ(start(), 1);
  plat::headless_set_active(false);
  EXPECT_EQ(app_active, 0);
  EXPECT_TRUE(plat::is_iconic(frame_window));
  // Activation restores the frame, so the last check starts from a frame that is not minimised.
  plat::headless_set_active(true);
  EXPECT_NE(app_active, 0);
  EXPECT_FALSE(plat::is_iconic(frame_window));
  // Set by hand, without a real close, so the window still exists and its state can be read after
  // the deactivation.
  quitting = 1;
  plat::headless_set_active(false);
  EXPECT_FALSE(plat::is_iconic(frame_window));
}

}  // namespace
