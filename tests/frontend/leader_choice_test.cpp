// The front end as a player meets it: a double click on a hero, the
// command-line mission and the campaign's roster, the campaign hero chosen
// as leader, the party counters, the summary box and the sheet's drawing.
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/call_log.h"
#include "app/data_files.h"
#include "frontend/character_sheet.h"
#include "frontend/character_summary.h"
#include "frontend/front_end_fixture.h"
#include "frontend/leader_choice.h"
#include "frontend/party_selection.h"
#include "frontend/volunteers.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "app/interface_images.h"
#include "missions/orders_screen.h"
#include "net/custom_level.h"
#include "ui/group_panel_members.h"
#include "view/map_blitters.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

namespace {

constexpr int british_x = 650, french_x = 166, campaign_y = 580;
constexpr int first_hero_x = 140, first_hero_y = 124;
constexpr int choose_x = 738, choose_y = 556;
constexpr int sheet_choose_x = 708, sheet_choose_y = 566;

std::string roster_path(int id) { return "man_data/man" + std::to_string(id) + ".dat"; }

}  // namespace

class Front : public FrontEnd {
 protected:
  void TearDown() override {
    call_log = nullptr;
    custom_level_loaded = 0;
    for (const auto& [id, bytes] : changed_rosters_) game_folder_->write(roster_path(id), bytes);
    changed_rosters_.clear();
    FrontEnd::TearDown();
  }
  // Changes a hero's roster file for this test; put back after it.
  unit_record roster(int id) {
    std::vector<std::uint8_t> bytes = game_folder_->read(roster_path(id));
    if (!changed_rosters_.count(id)) changed_rosters_[id] = bytes;
    unit_record u{};
    decode_unit(bytes.data(), u);
    return u;
  }
  void write_roster(int id, const unit_record& u) {
    std::vector<std::uint8_t> bytes(unit_record_size);
    encode_unit(u, bytes.data());
    game_folder_->write(roster_path(id), bytes);
  }
  void pick_hero(int roster_id) {
    int x = 0, y = 0;
    ASSERT_TRUE(leader_grid_place(roster_id, &x, &y));
    click(x + 27, y + 30);
  }
  // A portrait pressed, carried and let go, as a player's hand does.
  static void drag(int from_x, int from_y, int to_x, int to_y) {
    plat::headless_advance(1000);
    const auto at = [](int x, int y) { return std::to_string(x + view_left) + " " + std::to_string(y + view_top); };
    plat::headless_script_line("move " + at(from_x, from_y));
    plat::headless_script_line("press " + at(from_x, from_y));
    for (int k = 1; k <= 4; ++k)
      plat::headless_script_line("move " + at(from_x + (to_x - from_x) * k / 4, from_y + (to_y - from_y) * k / 4));
    plat::headless_script_line("release " + at(to_x, to_y));
    pump();
  }
  std::map<int, std::vector<std::uint8_t>> changed_rosters_;
  std::vector<std::string> calls_;
};

// A double click on a hero always opens his sheet; only "CHOISIR" goes to
// the saved-game choice while a custom level is loaded.
TEST_F(Front, ADoubleClickOpensTheSheetEvenWithACustomLevel) {
  call_log = &calls_;
  start("");
  click(british_x, campaign_y);
  ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  custom_level_loaded = 1;
  double_click(first_hero_x, first_hero_y);
  EXPECT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "open_save_slot_window(1)"), 0);
  character_sheet_input(0, 12, 2);  // "RETOUR"
  ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  click(first_hero_x, first_hero_y);
  click(choose_x, choose_y);
  EXPECT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "open_save_slot_window(1)"), 1);
}

// A level given on the command line is a single mission with every hero of
// its side volunteering; the roster files keep the campaign's progress. A
// campaign's own start takes the pristine copies.
TEST_F(Front, ACommandLineLevelKeepsTheCampaignsRoster) {
  unit_record grown = roster(5);
  grown.experience = std::int8_t(grown.experience + 9);
  write_roster(5, grown);
  const std::vector<std::uint8_t> campaign = game_folder_->read(roster_path(5));
  start("3 0");
  ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  EXPECT_EQ(game_folder_->read(roster_path(5)), campaign);
  EXPECT_EQ(single_mission_mode, 1);
  EXPECT_EQ(level_number, 3);
  std::vector<int> british, offered;
  for (int id = 0; id < roster_size; ++id)
    if (roster_side[std::size_t(id)] == 0) british.push_back(id);
  for (std::uint8_t e : party_list)
    if (e != 0xFF) offered.push_back(e);
  EXPECT_EQ(offered, british);
  FrontEnd::TearDown();
  start("");
  click(british_x, campaign_y);
  ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  unit_record now{};
  decode_unit(game_folder_->read(roster_path(5)).data(), now);
  EXPECT_EQ(now.experience, grown.experience - 9);
}

// The side's campaign hero chosen as leader hands his part to the other
// hero of the side; another leader leaves the hero be.
TEST_F(Front, TheCampaignHeroChosenAsLeaderHandsHisPartToTheOther) {
  struct Case {
    int x, hero, leader, hero_after;
  };
  const Case cases[] = {{british_x, 23, 23, 25},
                        {british_x, 25, 25, 23},
                        {french_x, 29, 29, 28},
                        {british_x, 23, 0, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hero) + " leader " + std::to_string(c.leader));
    start("");
    click(c.x, campaign_y);
    ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
    // The hero forced, and his name as the campaign's start gives it: the
    // start chose from the roster files, which earlier cases of this
    // program may have changed.
    hero_roster_id = std::uint8_t(c.hero);
    ASSERT_EQ(read_character(c.hero), 1);
    std::memset(hero_name, 0, sizeof hero_name);
    std::memcpy(hero_name, roster_scratch.name, sizeof roster_scratch.name - 1);
    pick_hero(c.leader);
    click(choose_x, choose_y);
    ASSERT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
    answer("yes");
    click(sheet_choose_x, sheet_choose_y);
    EXPECT_EQ(leader_roster_id, c.leader);
    EXPECT_EQ(hero_roster_id, c.hero_after);
    ASSERT_EQ(read_character(c.hero_after), 1);
    EXPECT_STREQ(hero_name, roster_scratch.name);
    FrontEnd::TearDown();
  }
}

// The party member count and the level's three party counters follow every
// way in and out of the party: a double click, a drag into the party
// column and one back.
TEST_F(Front, ThePartyCountersFollowAddRemoveAndDragAndDrop) {
  start("1 0");
  click(first_hero_x, first_hero_y);
  click(choose_x, choose_y);
  answer("yes");
  click(sheet_choose_x, sheet_choose_y);
  ASSERT_EQ(screen_mode, ORDERS_SCREEN);
  click(758, 568);  // the briefing's OK
  ASSERT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
  party_member_count = level_counter_1 = level_counter_2 = level_counter_7 = 10;
  auto counters = [] {
    return std::vector<int>{party_member_count, level_counter_1, level_counter_2, level_counter_7};
  };
  auto entry_of = [](int roster_id) {
    for (int e = 0; e < volunteer_entries; ++e)
      if (party_list[std::size_t(e)] == roster_id) return e;
    return -1;
  };
  const screen_place slot1 = party_slot_places[1];
  double_click(slot1.x + 27, slot1.y + 30);  // the member of slot 1 out
  EXPECT_EQ(counters(), (std::vector<int>{9, 9, 9, 9}));
  const int volunteer = entry_of(5);
  ASSERT_GE(volunteer, 0);
  const screen_place home = volunteer_home[std::size_t(volunteer)];
  drag(home.x + 27, home.y + 30, slot1.x + 27, slot1.y + 30);
  EXPECT_EQ(volunteer_area[std::size_t(volunteer)], PARTY_AREA);
  EXPECT_EQ(unit_table[1].roster_id, 5);
  EXPECT_EQ(counters(), (std::vector<int>{10, 10, 10, 10}));
  drag(slot1.x + 27, slot1.y + 30, home.x + 27, home.y + 30);
  EXPECT_EQ(volunteer_area[std::size_t(volunteer)], VOLUNTEER_AREA);
  EXPECT_EQ(counters(), (std::vector<int>{9, 9, 9, 9}));
  double_click(home.x + 27, home.y + 30);
  EXPECT_EQ(counters(), (std::vector<int>{10, 10, 10, 10}));
}

// The summary box shows the screen's general text before a pick and the
// picked hero's own text after, in its box: drawing the expected file over
// it changes nothing, and the texts of two picks differ.
TEST_F(Front, TheSummaryBoxShowsTheTextOfThePick) {
  start("");
  click(british_x, campaign_y);
  ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  struct Case {
    int cursor;
    const char* file;
  };
  const Case cases[] = {{-1, ".\\textfren\\summary.txt"},
                        {0, ".\\textfren\\summ0.txt"},
                        {5, ".\\textfren\\summ5.txt"}};
  std::vector<std::vector<std::uint16_t>> drawn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    volunteer_cursor = std::int8_t(c.cursor);
    restore_rect(100, 209, 465, 380, 50, 0);
    draw_character_summary(9, 0);
    drawn.push_back(back_buffer_pixels(209, 465, 380, 50));
    show_text_file(c.file, 209, 465, 2, 100, 330);
    EXPECT_EQ(back_buffer_pixels(209, 465, 380, 50), drawn.back());
    restore_rect(100, 209, 465, 380, 50, 0);
    EXPECT_NE(back_buffer_pixels(209, 465, 380, 50), drawn.back());  // some text was drawn
  }
  EXPECT_NE(drawn[0], drawn[1]);
  EXPECT_NE(drawn[1], drawn[2]);
}

// The summary box's small letters (the party selection's box shows the
// same font) stand out from the box's ground: every colour the text puts in
// the box lies far from the ground's (distance over 8-bit channels).
TEST_F(Front, TheSummaryTextStandsOutFromItsBox) {
  start("");
  click(british_x, campaign_y);
  ASSERT_EQ(screen_mode, LEADER_CHOICE_SCREEN);
  auto channels = [](std::uint16_t v) {
    return std::array<int, 3>{(v >> 10 & 31) << 3, (v >> 5 & 31) << 3, (v & 31) << 3};
  };
  volunteer_cursor = -1;
  restore_rect(100, 209, 465, 380, 50, 0);
  const std::vector<std::uint16_t> ground = back_buffer_pixels(209, 465, 330, 30);
  draw_character_summary(9, 0);
  const std::vector<std::uint16_t> drawn = back_buffer_pixels(209, 465, 330, 30);
  int ink = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] == ground[i]) continue;
    ++ink;
    const auto a = channels(drawn[i]), b = channels(ground[i]);
    const int d2 = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
    ASSERT_GE(d2, 150 * 150) << std::hex << drawn[i] << " on " << ground[i];
  }
  EXPECT_GT(ink, 100);
}

// The sheet draws a characteristic as whole icons and the left part of one
// more, known skills with their icon and learnable ones as five empty icons
// filled by their progress, each row 30 pixels below the last: drawing the
// expected icons over the sheet changes nothing.
TEST_F(Front, TheSheetDrawsItsRowsOfIcons) {
  unit_record hero = roster(0);
  std::fill(std::begin(hero.skill_state), std::end(hero.skill_state), std::int16_t(100));
  hero.skill_state[2] = 1;
  hero.skill_state[5] = 99;
  hero.skill_progress[5] = 50;
  hero.skill_state[7] = 99;
  hero.skill_progress[7] = 0;
  hero.experience = 50;
  write_roster(0, hero);
  start("3 0");  // a command-line level: the roster files as they are
  click(first_hero_x, first_hero_y);
  click(choose_x, choose_y);
  ASSERT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
  ASSERT_EQ(volunteer_cursor, 0);
  const std::vector<std::uint16_t> sheet = back_buffer_pixels(0, 0, 800, 600);
  auto first_change = [&](const char* what) {
    const std::vector<std::uint16_t> now = back_buffer_pixels(0, 0, 800, 600);
    for (std::size_t i = 0; i < now.size(); ++i)
      if (now[i] != sheet[i]) {
        ADD_FAILURE() << what << ": first change at " << i % 800 << "," << i / 800;
        return;
      }
  };
  const sprite_strip skills(skill_buttons.data(), skill_buttons.size());
  const sprite_strip attributes(attribute_pictures.data(), attribute_pictures.size());
  // Experience (row 5): background frame 15, then 50 of 100 in frame 6:
  // two whole icons and 15 of the 30 pixels of a third.
  for (int k = 0; k < 5; ++k) blit_frame8(100, 15, 345 + 32 * k, 173, 30, 30, attribute_pictures.data());
  for (int k = 0; k < 2; ++k) blit_frame_to_bitmap(100, 6, 30, 30, 345 + 32 * k, 173, 30, 30, 0, 0, attributes);
  blit_frame_to_bitmap(100, 6, 30, 30, 345 + 64, 173, 15, 30, 0, 0, attributes);
  first_change("experience");
  // Skill 2 known, on the first row (y 90); the learnable 5 (half learnt)
  // and 7 (not begun) below the heading at 120.
  blit_frame8(100, 2 * 2 + 1, 640, 80, 29, 29, skill_buttons.data());
  first_change("known");
  for (int k = 0; k < 5; ++k) blit_frame8(100, 5 + 34, 640 + 30 * k, 140, 29, 29, skill_buttons.data());
  for (int k = 0; k < 2; ++k) blit_frame_to_bitmap(100, 2 * 5 + 1, 29, 29, 640 + 30 * k, 140, 29, 29, 0, 0, skills);
  blit_frame_to_bitmap(100, 2 * 5 + 1, 29, 29, 700, 140, 14, 29, 0, 0, skills);
  first_change("learnable");
  blit_frame8(100, 2 * 7 + 1, 640, 170, 29, 29, skill_buttons.data());
  EXPECT_TRUE(back_buffer_pixels(0, 0, 800, 600) == sheet);
  // Another frame in one of those places would have shown.
  blit_frame8(100, 2 * 6 + 1, 640, 80, 29, 29, skill_buttons.data());
  EXPECT_FALSE(back_buffer_pixels(0, 0, 800, 600) == sheet);
}

// A campaign hero's sheet shows the weapon his kind carries from the
// generated roster (the first British hero a musket, the weapon pictures'
// fourth record), before any mission has saved him.
TEST_F(Front, TheSheetShowsTheHerosWeapon) {
  start("3 0");
  click(first_hero_x, first_hero_y);
  click(choose_x, choose_y);
  ASSERT_EQ(screen_mode, CHARACTER_SHEET_SCREEN);
  ASSERT_EQ(volunteer_cursor, 0);
  constexpr int x = 345, y = 60 + 32 * 7 - 10, w = 158, h = 30;
  const std::vector<std::uint16_t> shown = back_buffer_pixels(x, y, w, h);
  std::vector<std::uint8_t> picture(std::size_t(w) * h);  // one record, 158 x 30
  auto draw_record = [&](std::uint32_t record) {
    ASSERT_TRUE(read_data_record(".\\vgk\\weapons.vgk", picture.data(), std::uint32_t(picture.size()), record));
    blit_frame8(100, 0, x, y, w, h, picture.data());
  };
  draw_record(3);
  EXPECT_TRUE(back_buffer_pixels(x, y, w, h) == shown);
  draw_record(0);  // another weapon there would have shown
  EXPECT_FALSE(back_buffer_pixels(x, y, w, h) == shown);
}
