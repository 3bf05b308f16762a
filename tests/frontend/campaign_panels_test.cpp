// The mission choice and the player-name panels as the title screen and the
// leader's sheet open them: the list of the own side's missions, OK, a
// double click and "ANNULER"; the name typed, taken by default, kept or
// given up, and the developer's name.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../frontend/front_end_fixture.h"
#include "app/control_state.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/memory_blocks.h"
#include "app/list_widgets.h"
#include "app/name_tables.h"
#include "frontend/campaign_panels.h"
#include "frontend/leader_choice.h"
#include "frontend/title_screen.h"
#include "ui/message_window.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/unit_table.h"

namespace {

constexpr int mission_window = 23, name_window = 25;
constexpr int british_x = 650, french_x = 166, campaign_y = 580;

int greyed() {
  int n = 0;
  for (const control_record& c : control_table) n += c.user_id != EMPTY_USER_ID && c.greyed != 0 ? 1 : 0;
  return n;
}

class Panels : public FrontEnd {
 protected:
  // The title's campaign button of a side with the mission question, then "MISSION".
  void open_for_side(int x) {
    start("");
    ASSERT_EQ(screen_mode, TITLE_SCREEN);
    mission_choice_switch = 1;
    click(x, campaign_y);
    ASSERT_EQ(current_message_kind, 7);
    message_box_event(find_control(message_window_id, 5), 5, 2);
    ASSERT_TRUE(window_exists(mission_window));
  }
  void TearDown() override {
    mission_choice_switch = 0;
    developer_mode = 0;
    FrontEnd::TearDown();
  }
  static void list_event(int row, int event) {
    set_list_selection(mission_window, 4, row);
    mission_choice_message(0, 4, event);
  }
};

TEST_F(Panels, TheListHoldsTheOwnSidesMissions) {
  open_for_side(french_x);
  const control_record& list = control_at(find_control(mission_window, 4));
  EXPECT_EQ(static_cast<const char*>(list.picture), level_names[19].data());
  EXPECT_EQ(list.value2, 18);
  EXPECT_EQ(chosen_mission, 1);
  list_event(2, 3);  // the third row pressed
  EXPECT_EQ(chosen_mission, 3);
  mission_choice_message(0, 0, 2);  // OK
  EXPECT_FALSE(window_exists(mission_window));
  EXPECT_EQ(level_number, 21);
  EXPECT_EQ(single_mission_mode, 1);
  EXPECT_EQ(base_mode, 0);
  EXPECT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  // Every hero of the side volunteers for a single mission.
  int volunteers = 0;
  for (std::uint8_t id : party_list) volunteers += id != 0xFF ? 1 : 0;
  EXPECT_GT(volunteers, 3);
}

TEST_F(Panels, ADoubleClickPlaysTheCampaignsRoad) {
  open_for_side(british_x);
  const auto roster = party_list;
  list_event(4, 515);
  EXPECT_FALSE(window_exists(mission_window));
  EXPECT_EQ(level_number, 5);
  EXPECT_EQ(single_mission_mode, 0);
  EXPECT_EQ(party_list, roster);
  EXPECT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
}

// "ANNULER" puts the roster back and leaves the title screen live: the
// panel's greying of the other windows is undone with it.
TEST_F(Panels, CancelLeavesTheTitleLive) {
  open_for_side(british_x);
  list_event(-1, 3);  // no row: the mission stays
  EXPECT_EQ(chosen_mission, 1);
  const auto roster = party_list;
  party_list[0] = 0xFE;
  mission_choice_message(0, 1, 2);
  EXPECT_FALSE(window_exists(mission_window));
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
  EXPECT_EQ(party_list, roster);
  EXPECT_EQ(greyed(), 0);
  EXPECT_EQ(map_input_blocked, 0);
}

// Back on the title screen, no save file is current any more.
TEST_F(Panels, TheTitleForgetsTheSaveFile) {
  start("");
  last_chosen_file = ".\\saves\\game4.sav";
  show_title_screen();
  EXPECT_TRUE(last_chosen_file.empty());
}

class NamePanel : public FrontEnd {
 protected:
  void SetUp() override {
    start("");
    leader_roster_id = 0;
    ASSERT_EQ(load_character(0, 0, 0), 1);
    std::memcpy(player_name, unit_table[0].name, sizeof player_name);
    leader_name = unit_table[0].name;
  }
  void TearDown() override {
    developer_mode = 0;
    FrontEnd::TearDown();
  }
  static void type_and(const char* text, int id, int event = 2) {
    std::strcpy(text_buffer, text);
    open_name_panel();
    ASSERT_TRUE(window_exists(name_window));
    name_panel_input(0, id, event);
    EXPECT_FALSE(window_exists(name_window));
  }
  std::string leader_name;
};

TEST_F(NamePanel, OkAndEnterTakeTheNameOnlyOkTheDeveloper) {
  struct {
    const char* typed;
    int id;
    int developer;
  } cases[] = {{"Jacques", 50, 0}, {"K Plover", 11, 0}, {"k plover", 50, 0}, {"K Plover", 50, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.id));
    developer_mode = 0;
    type_and(c.typed, c.id);
    EXPECT_STREQ(player_name, c.typed);
    EXPECT_STREQ(unit_table[0].name, c.typed);
    EXPECT_EQ(developer_mode, c.developer);
  }
}

TEST_F(NamePanel, DefaultEscapeAndCancel) {
  type_and("Jacques", 50);
  type_and("Zorro", 2);  // "Défaut": the leader's own name
  EXPECT_EQ(std::string(player_name), leader_name);
  type_and("Jacques", 50);
  ASSERT_EQ(read_character(5), 1);
  const std::string scratch = roster_scratch.name;
  type_and("Pierre", 0, 16);  // Escape: the scratch record's name
  EXPECT_EQ(std::string(player_name), scratch);
  type_and("Paul", 51);  // "Annuler": the name stays
  EXPECT_EQ(std::string(player_name), scratch);
  EXPECT_EQ(greyed(), 0);
}

// "Défaut" with the leader's file unreadable (cut short, then gone) keeps
// the name typed before.
TEST_F(NamePanel, DefaultWithoutTheLeadersFileKeepsTheName) {
  const std::string file = game_folder_->path() + "/man_data/man0.dat";
  const std::vector<std::uint8_t> kept = game_folder_->read("man_data/man0.dat");
  ASSERT_GT(kept.size(), 40u);
  auto write = [&](std::size_t n) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(kept.data()), std::streamsize(n));
  };
  for (bool gone : {false, true}) {
    SCOPED_TRACE(gone);
    if (gone) std::remove(file.c_str());
    else write(40);
    type_and("Jacques", 50);
    type_and("Zorro", 2);
    EXPECT_STREQ(player_name, "Jacques");
    EXPECT_STREQ(unit_table[0].name, "Jacques");
  }
  write(kept.size());
}

TEST_F(NamePanel, ANameKeepsItsTerminator) {
  type_and("ABCDEFGHIJKLMNOPQRSTUVWXY", 50);  // 25 characters
  EXPECT_EQ(std::strlen(player_name), 19u);
  EXPECT_EQ(std::string(player_name), "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(unit_table[0].name[19], 0);
}

}  // namespace
