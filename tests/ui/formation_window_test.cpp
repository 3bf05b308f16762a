// The formation window on the game screen of the program: what opening
// shows and holds, its failures, its buttons, closing and its keys.
#include <filesystem>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/interface_images.h"
#include "platform/faults.h"
#include "platform/global_memory.h"
#include "platform/messages.h"
#include "resources/string_table.h"
#include "program_fixture.h"
#include "tools/art/art.h"
#include "ui/formation_block.h"
#include "ui/formation_window.h"
#include "view/view_scrolling.h"
#include "world/settings.h"

namespace {

// Drives the formation window, number 7, through its own entry points: open_formation_window,
// formation_window_event and formation_window_keys. Opening allocates formation_block, which must
// be freed exactly once whichever way the window goes away, and the tests follow that handle
// through failed openings, the close box and a close from outside. The buttons work on the global
// formation_settings, where entry 0 is the chosen formation and entries 4 to 7 are the facings.
// The fixture therefore sets it before each test and puts it back afterwards.
class FormationWindow : public GameProgram {
 protected:
  void SetUp() override {
    GameProgram::SetUp();
    // Formation 6 is chosen, and the facings of formations 4 to 7 are 0, 3, 7 and 1. They all
    // differ, so a button that showed another formation's facing would be noticed.
    formation_settings = {6, 0, 0, 0, 0, 3, 7, 1};
    call_log = &calls;
  }
  void TearDown() override {
    // Faults go first, so that none is still armed while the window and the program are taken
    // down. The window may be open here because a failed ASSERT leaves a test early.
    plat::fault_clear_all();
    if (window_exists(7)) close_floating_window(7, 0);
    formation_settings = {4, 0, 0, 0, 0, 0, 0, 0};
    GameProgram::TearDown();
  }
  // Looks the control up anew at each call, so the tests see its present state after an event. The
  // window must be open.
  static const control_record& button(int id) { return control_at(find_control(7, id)); }
  static const std::uint8_t* pictures() { return static_cast<const std::uint8_t*>(button(4).picture); }
};

TEST_F(FormationWindow, OpeningShowsEachFormationInItsFacingAndTheChoicePressed) {
  ASSERT_EQ(open_formation_window(), 1);
  EXPECT_TRUE(window_exists(7));
  EXPECT_STREQ(floating_windows[7].title.data(), res::find_string(20182));
  EXPECT_EQ(window_open_flags[7], 1);
  EXPECT_EQ(custom_cursor_set, 0);
  ASSERT_NE(formation_block, nullptr);
  // Each formation has 16 numbers, two per facing: formation 5 with facing 3 gives 16 + 6 = 22,
  // and formation 6 with facing 7 gives 32 + 14 = 46.
  for (int f = 4; f <= 7; ++f) EXPECT_EQ(button(f).colour, (f - 4) * 16 + 2 * formation_settings[std::size_t(f)]) << f;
  EXPECT_TRUE(is_control_pressed(7, 6));
  EXPECT_FALSE(is_control_pressed(7, 4));
  // The pictures are the sheet's.
  const std::vector<std::uint8_t> sheet = gen::formation_sheet();
  EXPECT_TRUE(std::equal(sheet.begin(), sheet.end(), pictures()));
  EXPECT_EQ(button(8).picture, camp_button_sheet.data());
  EXPECT_EQ(button(8).colour, 2);
  EXPECT_EQ(button(9).colour, 0);

  // Open already: 0, and nothing more is allocated.
  const plat::Hglobal block = formation_block;
  plat::fault_set(plat::Fault::global_alloc, 0, -1);
  EXPECT_EQ(open_formation_window(), 0);
  // A failed opening returns 0 as well, so it is the unchanged handle that shows the first block
  // is still held.
  EXPECT_EQ(formation_block, block);
}

TEST_F(FormationWindow, FailuresHoldNothingAndAMissingSheetLeavesBlankButtons) {
  // A fault set this way is used up by the opening it spoils; the third opening below succeeds
  // without clearing any.
  plat::fault_set(plat::Fault::global_alloc);
  EXPECT_EQ(open_formation_window(), 0);
  EXPECT_FALSE(window_exists(7));
  EXPECT_EQ(formation_block, nullptr);

  plat::fault_set(plat::Fault::create_window);
  EXPECT_EQ(open_formation_window(), 0);
  EXPECT_FALSE(window_exists(7));
  EXPECT_EQ(formation_block, nullptr);  // the block made first is freed
  // Empties the log of message boxes, so that the one found below can only come from the missing
  // sheet.
  plat::headless_clear_box_log();

  const std::string sheet = game_folder_->path() + "/vgk/format8.vgk", kept = sheet + ".kept";
  std::filesystem::rename(sheet, kept);
  const int opened = open_formation_window();
  // The sheet is put back before the ASSERT, which would otherwise leave the game folder without
  // it on failure.
  std::filesystem::rename(kept, sheet);
  ASSERT_EQ(opened, 1);
  EXPECT_FALSE(plat::headless_box_log().empty());  // the reader's report
  // ASSERT stops at the first byte that is not 0, where EXPECT could report thousands.
  for (int i = 0; i < 129600; ++i) ASSERT_EQ(pictures()[i], 0) << i;
}

TEST_F(FormationWindow, ButtonsChooseAndTurnAndTheWindowClosesOnce) {
  ASSERT_EQ(open_formation_window(), 1);
  formation_window_event(0, 5, 1);
  EXPECT_EQ(formation_settings[0], 5);
  // Button 9 turns the chosen formation only, here 5, as the press before selected it.
  formation_window_event(0, 9, 1);  // 3 + 1
  EXPECT_EQ(formation_settings[5], 4);
  EXPECT_EQ(button(5).colour, 16 + 8);
  formation_window_event(0, 4, 1);
  formation_window_event(0, 8, 1);  // 0 - 1 wraps to 7
  EXPECT_EQ(formation_settings[4], 7);
  // Formation 4 starts at 0, so facing 7 gives 0 + 2 * 7.
  EXPECT_EQ(button(4).colour, 14);
  formation_window_event(0, 7, 1);
  formation_window_event(0, 9, 1);  // 1 + 1
  formation_window_event(0, 9, 1);
  EXPECT_EQ(formation_settings[7], 3);
  // Set directly to reach the wrap without four more presses.
  formation_settings[7] = 7;
  formation_window_event(0, 9, 1);  // 7 + 1 wraps to 0
  EXPECT_EQ(formation_settings[7], 0);
  EXPECT_EQ(formation_settings[5], 4);  // the others keep theirs

  // The close box frees the block and closes; the closing event after it
  // finds nothing left to free, and the window stays closed in the layout.
  formation_window_event(0, 0, 16);
  EXPECT_FALSE(window_exists(7));
  EXPECT_EQ(formation_block, nullptr);
  EXPECT_EQ(window_open_flags[7], 0);
  formation_window_event(0, 0, 90000);
  EXPECT_EQ(formation_block, nullptr);
  // Closed by the layer: the closing event frees it.
  ASSERT_EQ(open_formation_window(), 1);
  close_floating_window(7, 1);
  EXPECT_EQ(formation_block, nullptr);
  EXPECT_EQ(window_open_flags[7], 0);
}

TEST_F(FormationWindow, KeysPauseAlwaysAndPlayOnlyWhileTheWorldRuns) {
  struct {
    std::uint32_t message, key;
    int running;
    bool command;  // reaches the keyboard commands
  } cases[] = {
      {plat::MSG_KEYUP, 'P', 0, true},
      {plat::MSG_KEYUP, plat::VK_PAUSE, 0, true},
      {plat::MSG_KEYUP, plat::VK_SPACE, 0, true},
      {plat::MSG_KEYUP, 'W', 0, false},
      {plat::MSG_KEYUP, 'W', 1, true},
      {plat::MSG_KEYDOWN, 'W', 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The log must be emptied for each row: the W released in play is recorded once, and the W
    // pressed after it expects no record.
    calls.clear();
    game_running = c.running;
    dialog_result_flag = 1;
    // The key goes into last_key_code as well as the argument, because the keyboard command works
    // from that global.
    last_key_code = c.key;
    formation_window_keys(c.message, c.key, 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "game_key_command(" + std::to_string(c.key) + ")"),
              c.command ? 1 : 0);
    if (c.key == 'P') {
      EXPECT_EQ(dialog_result_flag, 0);
    }
  }
  // A key press scrolls while the world runs.
  game_running = 1;
  last_key_code = plat::VK_LEFT;
  formation_window_keys(plat::MSG_KEYDOWN, plat::VK_LEFT, 0);
  EXPECT_EQ(key_scroll_active, 1);
  // Scrolling stays active until it is stopped, so it is ended here before the program is taken
  // down.
  stop_key_scroll();
}

}  // namespace
