// The title screen, the leader choice and the character sheet, clicked as a
// player clicks them.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "app/call_log.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "front_end_fixture.h"
#include "frontend/character_sheet.h"
#include "frontend/leader_choice.h"
#include "frontend/party_selection.h"
#include "frontend/title_screen.h"
#include "frontend/volunteers.h"
#include "missions/fort_buildings.h"
#include "missions/orders_screen.h"
#include "missions/tutorial_state.h"
#include "platform/surface.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/unit_table.h"

namespace {

constexpr int first_hero_area = 50;

// Where a player clicks: the campaign buttons, the grid's first hero, the
// leader choice's "CHOISIR" and "RETOUR", the sheet's "CHOISIR", the
// briefing's and the party selection's OK.
constexpr int british_x = 650, french_x = 166, campaign_y = 580;
constexpr int first_hero_x = 140, first_hero_y = 124;
constexpr int choose_x = 738, choose_y = 556, back_x = 630;
constexpr int sheet_choose_x = 708, sheet_choose_y = 566;
constexpr int briefing_ok_x = 758, briefing_ok_y = 568;
constexpr int party_ok_x = 757, party_ok_y = 578;

TEST_F(FrontEnd, TheProgramOpensOnTheTitleScreenWithItsEightButtons) {
  start("");
  ASSERT_EQ(screen_mode, TITLE_SCREEN);
  EXPECT_EQ(level_number, 1);
  EXPECT_EQ(base_mode, 0);
  for (int id : {0, 1, 2, 3, 4, 5, 6, 10}) EXPECT_TRUE(shown(id)) << "button " << id;
  // The stacked buttons stand 40 pixels apart above "QUITTER".
  EXPECT_EQ(control_at(find_control(100, 6)).y, 570);
  EXPECT_EQ(control_at(find_control(100, 2)).y, 370);
}

// A level named on the command line opens its leader choice straight
// away: the title screen, set up on the way, is not shown.
TEST_F(FrontEnd, ACommandLineLevelOpensItsLeaderChoiceWithoutShowingTheTitle) {
  // At the leader choice's opening: how many probes of the view show what
  // the back buffer holds (the title's picture), and how many are not black.
  static int shown_title = 0, probes = 0;
  shown_title = probes = 0;
  call_hook = [](std::string_view name) {
    if (name != "open_leader_choice") return;
    const plat::Surface* s = plat::headless_window_image(main_view_window);
    if (s == nullptr) return;
    for (int y = 5; y < 600; y += 10)
      for (int x = 5; x < 800; x += 10) {
        const std::uint16_t title = back_buffer[std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x)];
        if (title == 0) continue;
        ++probes;
        shown_title += plat::display_pixel_to_555(*s, x, y) == title ? 1 : 0;
      }
  };
  std::vector<std::string> calls;
  call_log = &calls;
  start("21 1");
  call_hook = nullptr;
  call_log = nullptr;
  ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  EXPECT_EQ(level_number, 21);
  EXPECT_GT(probes, 2000);
  EXPECT_EQ(shown_title, 0);
}

// Each campaign button leads to the leader choice of its side, with the
// side's heroes in the grid six to a row.
TEST_F(FrontEnd, ACampaignButtonOpensTheLeaderChoiceOfItsSide) {
  struct Case {
    int x, side, level, heroes, last_hero, last_row_count;
  };
  for (const Case c : {Case{british_x, 0, 1, 23, 39, 5}, Case{french_x, 1, 19, 20, 42, 2}}) {
    SCOPED_TRACE(c.side);
    start("");
    ASSERT_EQ(screen_mode, TITLE_SCREEN);
    click(c.x, campaign_y);
    ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
    EXPECT_EQ(level_number, c.level);
    EXPECT_EQ(local_side(), c.side);
    EXPECT_EQ(single_mission_mode, 0);
    EXPECT_EQ(controls_between(first_hero_area, first_hero_area + roster_heroes), c.heroes);
    for (int id = 0; id < roster_heroes; ++id)
      EXPECT_EQ(find_control(100, first_hero_area + id) != 0, roster_side[std::size_t(id)] == c.side) << id;
    // The last hero stands at the end of the fourth row.
    int x = 0, y = 0;
    ASSERT_TRUE(leader_grid_place(c.last_hero, &x, &y));
    EXPECT_EQ(x, 114 + 104 * (c.last_row_count - 1));
    EXPECT_EQ(y, 94 + 85 * 3);
    // Nothing is picked yet: "CHOISIR" waits for a pick.
    EXPECT_EQ(volunteer_cursor, -1);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(3));
    TearDown();
  }
}

TEST_F(FrontEnd, APickShowsChooseAndNamesThePlayerAndBackReturnsToTheTitle) {
  start("");
  click(british_x, campaign_y);
  ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  click(first_hero_x, first_hero_y);
  EXPECT_EQ(volunteer_cursor, 0);
  EXPECT_TRUE(shown(1));
  ASSERT_TRUE(read_character(0));
  EXPECT_STREQ(player_name, roster_scratch.name);
  EXPECT_EQ(screen_mode, LEADER_CHOICE_SCREEN);  // a single click only picks
  click(back_x, choose_y);
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
}

TEST_F(FrontEnd, ADoubleClickOnAHeroOpensHisSheet) {
  start("");
  click(french_x, campaign_y);
  ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  double_click(first_hero_x, first_hero_y);
  EXPECT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
  EXPECT_EQ(shown_hero(), 7);  // the first French hero
}

// Every hero's sheet leaves its bag box as the background has it: the rows
// of skills end above the box's frame and nothing is drawn over the strip
// below the bag that names an item under the pointer. (The frame's top
// border and the strip are each of one colour in the generated picture.)
TEST_F(FrontEnd, EverySheetLeavesItsBagBoxClear) {
  auto uniform = [](int x0, int y0, int x1, int y1) {
    const std::uint16_t* bits = window_bits(100);
    const int pitch = surface_width(100);
    const std::uint16_t first = bits[std::size_t(y0 * pitch + x0)];
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (bits[std::size_t(y * pitch + x)] != first) return false;
    return true;
  };
  for (int side_x : {british_x, french_x}) {
    start("");
    click(side_x, campaign_y);
    click(first_hero_x, first_hero_y);
    click(choose_x, choose_y);
    ASSERT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
    const int first = volunteer_cursor;
    do {
      SCOPED_TRACE(int(volunteer_cursor));
      ASSERT_NE(window_bits(100), nullptr);
      EXPECT_TRUE(uniform(612, 430, 729, 432));  // the frame's top border
      EXPECT_TRUE(uniform(615, 497, 768, 514));  // the item-name strip
      character_sheet_input(0, 0, 2);            // "SUIVANT"
    } while (volunteer_cursor != first);
    TearDown();
  }
}

// "SUIVANT" and "PRECEDENT" of the leader's sheet step through the heroes
// of the own side only, round the roster.
TEST_F(FrontEnd, TheSheetStepsThroughTheHeroesOfTheOwnSideOnly) {
  start("");
  click(french_x, campaign_y);
  click(first_hero_x, first_hero_y);
  click(choose_x, choose_y);
  ASSERT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
  const int first = volunteer_cursor;
  std::vector<int> seen;
  for (int n = 0; n < 20; ++n) {
    next_leader_candidate();
    EXPECT_EQ(roster_side[std::size_t(volunteer_cursor)], 1) << int(volunteer_cursor);
    seen.push_back(volunteer_cursor);
  }
  EXPECT_EQ(volunteer_cursor, first);  // round the twenty French heroes
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
  previous_leader_candidate();
  EXPECT_EQ(volunteer_cursor, 42);
  // "RETOUR" goes back to the grid with nothing picked.
  character_sheet_input(0, 12, 2);
  EXPECT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  EXPECT_EQ(volunteer_cursor, -1);
  EXPECT_FALSE(shown(1));
}

// The whole road of a campaign on either side: the leader confirmed on his
// sheet, the briefings, the party selection and its OK into play.
TEST_F(FrontEnd, TheCampaignRoadLeadsFromTheTitleIntoPlay) {
  struct Case {
    int x, leader, level;
  };
  for (const Case c : {Case{british_x, 0, 1}, Case{french_x, 7, 19}}) {
    SCOPED_TRACE(c.level);
    start("");
    click(c.x, campaign_y);
    click(first_hero_x, first_hero_y);
    click(choose_x, choose_y);
    ASSERT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
    answer("yes");
    click(sheet_choose_x, sheet_choose_y);
    EXPECT_EQ(leader_roster_id, c.leader);
    EXPECT_EQ(unit_table[0].roster_id, c.leader);
    EXPECT_STREQ(unit_table[0].name, player_name);
    for (std::uint8_t id : party_list) EXPECT_NE(id, c.leader);  // the leader volunteers no more
    // The plan of the fort: its OK puts the hero alone on the fort.
    ASSERT_EQ(screen_mode, ORDERS_SCREEN);
    click(briefing_ok_x, briefing_ok_y);
    ASSERT_EQ(screen_mode, GAME_SCREEN);
    EXPECT_EQ(base_mode, 1);
    EXPECT_EQ(unit_table[0].cell, c.level == 1 ? 122 * 200 + 78 : 102 * 200 + 75);
    EXPECT_EQ(unit_table[1].status, 1);
    EXPECT_EQ(unit_table[49].side, 6);  // the supplier walks in
    // The hero steps onto the commander's office door: the next mission's
    // briefings come one after the other until the party selection.
    enter_base_building(0, 3);
    ASSERT_EQ(screen_mode, ORDERS_SCREEN);
    for (int n = 0; n < 3 && screen_mode == ORDERS_SCREEN; ++n) click(briefing_ok_x, briefing_ok_y);
    ASSERT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
    EXPECT_EQ(level_number, c.level);
    click(party_ok_x, party_ok_y);
    // The party comes back out of the office onto the fort, to leave by its
    // exit for the mission.
    ASSERT_EQ(screen_mode, GAME_SCREEN);
    EXPECT_EQ(base_mode, 1);
    EXPECT_EQ(unit_table[0].cell, c.level == 1 ? 125 * 200 + 65 : 104 * 200 + 76);
    EXPECT_EQ(level_number, c.level);
    EXPECT_EQ(unit_table[0].roster_id, c.leader);
    EXPECT_EQ(unit_table[0].status, 0);
    // The leader question and the shop's help were the only boxes on the
    // way: no file was missing.
    for (const plat::BoxRecord& box : plat::headless_box_log())
      EXPECT_TRUE(box.caption == "Choisir Personnage" || box.caption == "Magasin") << box.caption << ": " << box.text;
    TearDown();
  }
}

// "NON" to the leader question leaves the player on the sheet.
TEST_F(FrontEnd, NoToTheLeaderQuestionStaysOnTheSheet) {
  start("");
  click(british_x, campaign_y);
  click(first_hero_x, first_hero_y);
  click(choose_x, choose_y);
  answer("no");
  click(sheet_choose_x, sheet_choose_y);
  EXPECT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
}

// The developer's switches: S toggles the campaign-or-mission question only
// once Shift+1 armed it in developer mode; a second Shift+1 disarms it.
TEST_F(FrontEnd, TheTitleKeysArmTheMissionChoiceOnlyInDeveloperMode) {
  start("");
  ASSERT_EQ(screen_mode, TITLE_SCREEN);
  mission_choice_switch = 0;
  developer_switches_armed = 0;
  const auto keys = [](std::initializer_list<const char*> lines) {
    for (const char* line : lines) plat::headless_script_line(line);
    pump();
  };
  const auto shift_one = [&] { keys({"keydown shift", "key 1", "keyup shift"}); };
  developer_mode = 0;
  shift_one();
  keys({"key s"});
  EXPECT_EQ(developer_switches_armed, 0);
  EXPECT_EQ(mission_choice_switch, 0);
  developer_mode = 1;
  keys({"key 1"});  // without Shift
  EXPECT_EQ(developer_switches_armed, 0);
  shift_one();
  EXPECT_EQ(developer_switches_armed, 1);
  keys({"key s"});
  EXPECT_EQ(mission_choice_switch, 1);
  keys({"key s"});
  EXPECT_EQ(mission_choice_switch, 0);
  shift_one();
  EXPECT_EQ(developer_switches_armed, 0);
  keys({"key s"});
  EXPECT_EQ(mission_choice_switch, 0);
  developer_mode = 0;
}

// "APPRENTISSAGE" plays the tutorial on the British side with roster hero
// 4 leading, whatever was picked before, with its starting kit.
TEST_F(FrontEnd, TheTutorialAlwaysStartsBritishWithHeroFour) {
  start("");
  click(french_x, campaign_y);
  click(first_hero_x, first_hero_y);
  click(back_x, choose_y);
  ASSERT_EQ(screen_mode, TITLE_SCREEN);
  click(400, 461);  // "APPRENTISSAGE"
  ASSERT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_EQ(tutorial_mode, 1);
  EXPECT_EQ(tutorial_step, 0);
  EXPECT_EQ(level_number, 0);
  EXPECT_EQ(single_mission_mode, 0);
  EXPECT_EQ(local_side(), 0);
  EXPECT_EQ(leader_roster_id, 4);
  EXPECT_EQ(unit_table[0].roster_id, 4);
  EXPECT_STREQ(player_name, unit_table[0].name);
  EXPECT_EQ(unit_table[1].inventory[1], 15);
  EXPECT_EQ(unit_table[0].gold, 20);
  EXPECT_EQ(unit_table[3].inventory[0], 0);
}

TEST_F(FrontEnd, NextVolunteerWithNoneOfferedLeavesTheCursor) {
  start("");
  party_list.fill(empty_volunteer);
  leader_roster_id = 3;
  party_list[4] = 3;               // the leader is never offered
  party_list[6] = hero_roster_id;  // nor the side's hero
  volunteer_cursor = 4;
  next_volunteer();
  EXPECT_EQ(volunteer_cursor, 4);
  previous_volunteer();
  EXPECT_EQ(volunteer_cursor, 4);
  party_list[9] = 12;
  next_volunteer();
  EXPECT_EQ(volunteer_cursor, 9);
  next_volunteer();  // round to itself
  EXPECT_EQ(volunteer_cursor, 9);
}

}  // namespace
