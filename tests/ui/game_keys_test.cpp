// The game screen's keys, pressed on the window as a player presses them:
// the selection keys, the groups, the speed, the panels, the developer's
// keys, the quick save and the raid dialog.
#include <filesystem>

#include "app/data_files.h"
#include "app/debug_switches.h"
#include "app/folders.h"
#include "app/icon_slots.h"
#include "app/main_windows.h"
#include "commands_fixture.h"
#include "frontend/menu_windows.h"
#include "missions/orders_screen.h"
#include "ui/game_keys.h"
#include "ui/mission_end.h"
#include "ui/panel_openers.h"
#include "ui/selection.h"
#include "ui/toolbar_state.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/level_state.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace {

class Keys : public Commands {
 protected:
  static void key(const std::string& name) {
    script("key " + name);
    plat::headless_run();
  }
  // A key released with Shift or Ctrl held.
  static void key_with(const std::string& held, const std::string& name) {
    script("keydown " + held);
    script("key " + name);
    script("keyup " + held);
    plat::headless_run();
  }
  static std::vector<int> selected_people() {
    std::vector<int> out;
    for (int s = 0; s < people_count; ++s)
      if (unit_table[std::size_t(s)].selected != 0) out.push_back(s);
    return out;
  }
};

// Key 0 selects every own person on the map outside buildings (never an
// enemy), leaves no single selected unit and Shift up again.
TEST_F(Keys, ZeroSelectsThePartyAndOneToEightAMember) {
  unit_table[2].inside_state = 1;  // in a building
  unit_table[50].selected = 1;     // an enemy
  unit_table[8].status = 0;        // an ally standing by
  unit_table[8].side = 3;
  unit_table[8].selected = 1;
  key("0");
  EXPECT_EQ(selected_people(), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(selected_unit, no_unit);
  EXPECT_EQ(shift_flag, 0);
  EXPECT_EQ(called("draw_group_panel_frames"), 1);

  // Member 1 alone, the view on it.
  scroll_x = scroll_y = 0;
  unit_table[1].x = 30 * 25;
  unit_table[1].y = 25 * 25;
  key("2");
  EXPECT_EQ(selected_people(), (std::vector<int>{1}));
  EXPECT_EQ(selected_unit, 1);
  EXPECT_GT(scroll_x, 0);
  // A member not on the map is not selected.
  unit_table[3].status = 1;
  key("4");
  EXPECT_EQ(selected_people(), (std::vector<int>{1}));
}

TEST_F(Keys, CtrlAndShiftWithOneOrTwoAreTheGroups) {
  key("2");
  key_with("CONTROL", "1");
  EXPECT_EQ(unit_table[1].group_number, 1);
  EXPECT_NE(toolbar_state[0], 0);
  key("3");
  script("keydown SHIFT");
  key_with("CONTROL", "2");  // Ctrl wins over Shift: the selection becomes group 2
  script("keyup SHIFT");
  plat::headless_run();
  EXPECT_EQ(unit_table[2].group_number, 2);
  EXPECT_EQ(unit_table[1].group_number, 1);
  EXPECT_EQ(selected_people(), (std::vector<int>{2}));
  key("2");
  key_with("SHIFT", "2");
  EXPECT_EQ(selected_people(), (std::vector<int>{2}));
  EXPECT_EQ(unit_table[2].selected, 2);
  key_with("SHIFT", "1");
  EXPECT_EQ(selected_people(), (std::vector<int>{1}));
}

// A player whose slot is out of a network game keeps only the keys that do
// not act on the party.
TEST_F(Keys, APlayerOutOfTheGameKeepsOnlyTheKeysBesideTheParty) {
  close_panels();
  network_mode = 2;
  player_slot_state = {-1, -1, -1, -1};
  last_chosen_file.clear();
  const std::uint8_t tiles = tile_number_display;
  // (Space would also press the toolbar's default button, the pause.)
  for (const char* k : {"0", "1", "A", "H", "P", "PAUSE"}) key(k);
  EXPECT_EQ(selected_people().size(), 0u);
  EXPECT_EQ(called("open_character_window(0)"), 0);
  EXPECT_EQ(called("open_group_panel"), 0);
  EXPECT_EQ(game_paused, 0);
  for (const char* k : {"M", "U", "W"}) key(k);
  EXPECT_EQ(called("open_map_panel"), 1);
  EXPECT_NE(tile_number_display, tiles);
  EXPECT_EQ(called("game_key_command(87)"), 1);  // W: the route order
  tile_number_display = tiles;
}

TEST_F(Keys, TheSpeedStopsAtOneAndFiveAndIsTheMastersAlone) {
  auto press = [](std::uint32_t code) {
    last_key_code = code;
    game_key_command();
  };
  game_speed = 2;
  for (int i = 0; i < 3; ++i) press(0x40);
  EXPECT_EQ(game_speed, 1);
  for (int i = 0; i < 6; ++i) press(0x7D);
  EXPECT_EQ(game_speed, 5);
  network_mode = 2;
  own_machine_index = 1;
  press(0x40);
  EXPECT_EQ(game_speed, 5);
  own_machine_index = 0;
  press(0x40);
  EXPECT_EQ(game_speed, 4);
  game_speed = 1;
}

TEST_F(Keys, TheDevelopersKeys) {
  key("I");
  key("Q");
  EXPECT_EQ(developer_invulnerable, 0);
  EXPECT_EQ(called("end_mission(1)"), 0);
  developer_mode = 1;
  ASSERT_TRUE(test_window(2));
  key("I");
  EXPECT_EQ(developer_invulnerable, 1);
  EXPECT_TRUE(window_exists(2));  // closed and opened again
  EXPECT_FALSE(shows_test_fill(2));
  EXPECT_EQ(called("open_map_panel"), 1);
  key("I");
  EXPECT_EQ(developer_invulnerable, 0);
  key("Q");
  EXPECT_EQ(called("end_mission(1)"), 1);
}

TEST_F(Keys, EWinsAndOnTheFortStartsPlayAgain) {
  developer_mode = 1;
  key("E");
  EXPECT_EQ(called("end_mission(0)"), 1);
  EXPECT_EQ(called("begin_play(1)"), 0);
}

TEST_F(Keys, TheCharacterWindowOfTheSelectedOwnUnitElseTheFirst) {
  struct {
    std::int32_t selected;
    int opened;
  } cases[] = {{1, 1}, {50, 0}, {no_unit, 0}, {255, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    ASSERT_TRUE(test_window(3));
    selected_unit = c.selected;
    calls.clear();
    key("A");
    EXPECT_EQ(called("open_character_window(" + std::to_string(c.opened) + ")"), 1);
    EXPECT_TRUE(window_exists(3));  // the sheet in place of the window that was open
    EXPECT_FALSE(shows_test_fill(3));
    EXPECT_EQ(character_window_unit, c.opened);
    EXPECT_EQ(selected_unit, c.selected);
  }
}

TEST_F(Keys, OOpensTheOrdersAndThenBringsThemBack) {
  key("O");
  ASSERT_TRUE(window_exists(orders_floating_window));
  EXPECT_EQ(game_paused, 1);
  // The world stands while it is open, so no key but the pause keys comes
  // through; the command itself brings a minimised window back.
  minimise_floating_window(orders_floating_window);
  ASSERT_NE(floating_windows[orders_floating_window].minimised, 0);
  last_key_code = 'O';
  game_key_command();
  EXPECT_TRUE(window_exists(orders_floating_window));
  EXPECT_EQ(floating_windows[orders_floating_window].minimised, 0);
  close_floating_window(orders_floating_window, 0);
  EXPECT_EQ(game_paused, 0);
}

TEST_F(Keys, PanelsHawkViewsAndZoom) {
  close_panels();
  key("P");
  EXPECT_EQ(called("open_group_panel"), 1);
  ASSERT_TRUE(test_window(1));
  key("P");
  EXPECT_FALSE(window_exists(1));
  key("H");
  EXPECT_EQ(called("open_hawk_window(0)"), 1);
  view_zoom = 25;
  key("X");
  EXPECT_EQ(view_zoom, 50);
  EXPECT_EQ(view_zoom_level, 1);
  key("X");  // already in: the zoom is applied again
  EXPECT_EQ(view_zoom, 50);
  key("Z");
  EXPECT_EQ(view_zoom, 25);
  EXPECT_EQ(view_zoom_level, 0);
  EXPECT_EQ(toolbar_mode, 0);
  // With no own unit on the map the view stays where it is.
  for (int s = 0; s < people_count; ++s)
    if (unit_table[std::size_t(s)].side == 0) unit_table[std::size_t(s)].status = 1;
  scroll_x = scroll_y = 2;
  key("X");
  EXPECT_EQ(view_zoom, 50);
  EXPECT_EQ(scroll_x, 2);
  EXPECT_EQ(toolbar_mode, 0);
  key("Z");
}

// S before any save opens the save slots over a pause (the developer's own
// dialog in developer mode 2); once a game file is known it saves there at
// once and says so.
TEST_F(Keys, QuickSave) {
  last_chosen_file.clear();
  key("S");
  EXPECT_EQ(called("open_save_slot_window(3)"), 1);
  EXPECT_EQ(game_paused, 1);
  EXPECT_TRUE(kept_messages().empty());
  resume_game(0);

  const std::string file = game_folder + "/saves/quick.sav";
  std::filesystem::create_directories(game_folder + "/saves");
  last_chosen_file = file;
  calls.clear();
  key("S");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(calls_of({"write_save_names"}).size(), 1u);
  ASSERT_TRUE(window_exists(message_window_id));
  EXPECT_EQ(current_message_kind, 10);
  EXPECT_EQ(std::string(message_text), "Enregistrement R\xE9ussi");
  close_floating_window(message_window_id, 0);

  developer_mode = 2;
  last_chosen_file.clear();
  script("file " + game_folder + "/saves/dialog.sav");
  key("S");
  EXPECT_TRUE(std::filesystem::exists(game_folder + "/saves/dialog.sav"));
  if (window_exists(message_window_id)) close_floating_window(message_window_id, 0);
  last_chosen_file.clear();
}

TEST_F(Keys, ShiftFAsksForTheRaidInDeveloperModeTwo) {
  developer_mode = 2;
  raid_event_number = 4;
  script("text 12");
  key_with("SHIFT", "F");
  EXPECT_EQ(called("start_base_raid(12)"), 1);
  script("text");  // cancelled: the number kept
  key_with("SHIFT", "F");
  EXPECT_EQ(called("start_base_raid(12)"), 2);
  script("text 1234567890123456789012345");
  key_with("SHIFT", "F");
  EXPECT_EQ(raid_event_number, 2147483647);
  EXPECT_EQ(called("start_base_raid(2147483647)"), 1);
  developer_mode = 1;
  key_with("SHIFT", "F");  // only in developer mode 2
  EXPECT_EQ(calls_of({"start_base_raid"}).size(), 3u);
}

TEST(RaidNumber, TheFirstTwentyCharactersWithinTheLimits) {
  struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"12", 12},
      {"  7", 7},
      {"-1", -1},
      {"33x", 33},
      {"x33", 0},
      {"", 0},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483649", -2147483647 - 1},
      {"000000000000000000012", 1},  // the 21st character is cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(raid_number_from_text(c.text), c.value);
  }
}

}  // namespace
