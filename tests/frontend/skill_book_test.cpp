// The skill-book pages: which page a party gets, and the page the fort's
// briefing shows between its OK and the party selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "app/memory_blocks.h"
#include "frontend/campaign_state.h"
#include "frontend/party_selection.h"
#include "gfx/colour_table.h"
#include "media_checks.h"
#include "movie_fixture.h"
#include "missions/orders_screen.h"
#include "sound/sound_request_log.h"
#include "tools/art/graphics.h"
#include "ui/message_window.h"
#include "world/level_state.h"
#include "world/random.h"
#include "world/roster.h"
#include "world/unit_table.h"

namespace {

// A roster character's skills: those listed at 1 (has it), the rest 100.
void give_skills(int roster_id, std::initializer_list<int> skills) {
  ASSERT_EQ(read_character(roster_id), 1) << roster_id;
  unit_record& u = roster_scratch;
  std::fill(std::begin(u.skill_state), std::end(u.skill_state), std::int16_t(100));
  for (int s : skills) u.skill_state[s] = 1;
  write_character(roster_scratch, roster_id);
}

class BookChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gen::write_levels_and_roster(folder.path()));
    ASSERT_TRUE(plat::set_current_folder(folder.path()));
    for (int id : {1, 2, 3, 4, 5}) give_skills(id, {});
    skill_book_pages_seen.fill(0);
    party_list.fill(0xFF);
    unit_table[0].roster_id = 1;
  }
  TempFolder folder;
};

TEST_F(BookChoice, TheLeaderFirstThenAVolunteerThenChanceThenNone) {
  const auto all_seen_but = [](std::initializer_list<int> pages) {
    for (int p = 5; p <= 14; ++p) skill_book_pages_seen[std::size_t(p)] = 1;
    for (int p : pages) skill_book_pages_seen[std::size_t(p)] = 0;
  };
  // The leader's skills in skill order: medicine (0, page 12) before bears (12, page 5).
  give_skills(1, {12, 0});
  give_skills(2, {3});
  party_list[0] = 2;
  EXPECT_EQ(choose_skill_book_page(), 12);
  give_skills(1, {12});
  EXPECT_EQ(choose_skill_book_page(), 5);
  // A seen page is passed over: a volunteer's skill, the first in skill
  // order among the volunteers (camouflage 3 before the telescope 7).
  skill_book_pages_seen[5] = 1;
  give_skills(3, {7});
  party_list = {};
  party_list.fill(0xFF);
  party_list[0] = 3;
  party_list[1] = 2;
  EXPECT_EQ(choose_skill_book_page(), 6);
  // Skills without a page (2, 8) count for nothing; nobody has an unseen
  // page's skill: one of the unseen pages by chance.
  give_skills(1, {2, 8});
  give_skills(2, {2});
  give_skills(3, {2});
  all_seen_but({9, 13});
  std::set<int> got;
  set_random_state(7);
  for (int n = 0; n < 40; ++n) got.insert(choose_skill_book_page());
  EXPECT_EQ(got, (std::set<int>{9, 13}));
  all_seen_but({});
  give_skills(1, {12, 0, 16});
  EXPECT_EQ(choose_skill_book_page(), -1);
}

// Ids that are no roster character (empty 0xFF, 99, a saved 200) are
// passed over without a message; a record that could not be read has no
// skill, whatever the scratch record held before.
TEST_F(BookChoice, BadIdsAndUnreadRecordsGiveNoSkill) {
  give_skills(4, {12});
  give_skills(5, {5});
  const auto pick = [] {
    ASSERT_EQ(read_character(4), 1);  // the scratch record holds bears
    EXPECT_EQ(choose_skill_book_page(), 14);
  };
  for (std::uint8_t leader : {std::uint8_t(255), std::uint8_t(99), std::uint8_t(43), std::uint8_t(3)}) {
    SCOPED_TRACE(int(leader));
    unit_table[0].roster_id = leader;
    if (leader == 3) plat::file_delete(roster_file_name(3));
    party_list.fill(0xFF);
    party_list[0] = 99;
    party_list[1] = 200;
    party_list[2] = 3;  // no longer readable
    party_list[3] = 5;
    pick();
  }
  EXPECT_TRUE(plat::headless_box_log().empty());
  EXPECT_EQ(book_page_of_skill(17), 0);
  EXPECT_EQ(book_page_of_skill(-1), 0);
}

// The fort's briefing: its OK with a leader who knows bears shows page 5
// over the book's pictures with its title and help text in the book's
// fonts; at its end the normal fonts, the party selection, the briefing's
// music, the page marked seen, and then the pending check of the briefing.
class BookPage : public MovieProgram {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::set_current_folder(game_->path()));
    leader_file_ = game_->read("man_data/man4.dat");
    give_skills(4, {12});
    use_movies({"bear.avi"}, false);
  }
  void TearDown() override {
    MovieProgram::TearDown();
    game_->write("man_data/man4.dat", leader_file_);
    base_mode = 0;
    base_party_placed = 0;
  }
  void to_fort_briefing() {
    start();
    skill_book_pages_seen.fill(0);
    base_mode = 1;
    base_party_placed = 1;
    level_number = 5;
    set_local_side(0);
    unit_table[0].roster_id = 4;
    party_list.fill(0xFF);
    ASSERT_EQ(open_orders_screen(orders_full_screen, 1), 1);
    ASSERT_EQ(screen_mode, ORDERS_SCREEN);
    clear_sound_request_log();
  }
  static void press_briefing_ok() { click(700, 565); }
  std::vector<std::uint8_t> leader_file_;
};

TEST_F(BookPage, TheFortBriefingShowsTheLeadersPageThenThePartySelection) {
  to_fort_briefing();
  const gen::bytes calig = gen::calig_sheet();
  const gen::bytes book_font = gen::font_sheet(20, 31, 4, gen::avifont_ink);
  const gen::bytes book_small = gen::font_sheet(16, 16, 0, gen::avifonts_ink);
  press_briefing_ok();
  ASSERT_EQ(current_movie, 5);
  EXPECT_EQ(screen_mode, 17);
  EXPECT_EQ(skill_book_pages_seen[5], 1);
  EXPECT_EQ(orders_full_screen_pending, 1);  // held until the page ends
  EXPECT_NE(current_message_kind, 8);
  EXPECT_EQ(std::memcmp(calig_glyphs, book_font.data(), calig_sheet_size), 0);
  EXPECT_EQ(std::memcmp(font16_glyphs, book_small.data(), font_sheet_size), 0);
  // The movie in the book's place, its frame round it, the page's
  // background beyond, the title and help in the book's ink below.
  EXPECT_TRUE(near_555(view_pixel(300, 200), gen::movie_colour(5)));
  EXPECT_TRUE(near_555(view_pixel(128, 40), gen::movie_colour(5)));
  const std::uint16_t frame = std::uint16_t((20 << 10) | (12 << 5) | 4);
  EXPECT_EQ(view_pixel(122, 100), frame);
  EXPECT_EQ(view_pixel(685, 395), frame);
  const std::uint16_t page = view_pixel(40, 300);
  EXPECT_NE(page, 0);
  EXPECT_EQ(view_pixel(760, 550), page);
  const std::uint16_t ink = colour_table[gen::avifont_ink], small_ink = colour_table[gen::avifonts_ink];
  int title_ink = 0, help_ink = 0;
  for (int y = 430; y < 460; ++y)
    for (int x = 125; x < 400; ++x) title_ink += view_pixel(x, y) == ink;
  for (int y = 460; y < 480; ++y)
    for (int x = 125; x < 710; ++x) help_ink += view_pixel(x, y) == small_ink;
  EXPECT_GT(title_ink, 50);
  EXPECT_GT(help_ink, 50);
  ASSERT_TRUE(run_until([] { return current_movie == 0; }, 3000));
  EXPECT_EQ(std::memcmp(calig_glyphs, calig.data(), calig_sheet_size), 0);
  EXPECT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
  bool intro = false;
  for (const logged_sound_request& r : sound_request_log()) intro = intro || r.file == ".\\music\\intro.wav";
  EXPECT_TRUE(intro);
  EXPECT_EQ(orders_full_screen_pending, 0);
  if (!volunteer_slots_open) {
    EXPECT_EQ(current_message_kind, 8);
  }
  // The page is not shown again: the next briefing has no page for this
  // party but one of the others by chance, never the bears'.
  TearDown();
  to_fort_briefing();
  skill_book_pages_seen[5] = 1;
  for (int p = 6; p <= 13; ++p) skill_book_pages_seen[std::size_t(p)] = 1;  // 14 left
  use_movies({"trap.avi"}, false);
  press_briefing_ok();
  EXPECT_EQ(current_movie, 14);
}

// No page on a palette display or with the movies off: the party selection
// at once, the pending check with it.
TEST_F(BookPage, NoPageOnAPaletteDisplayOrWithMoviesOff) {
  for (const bool palette : {true, false}) {
    SCOPED_TRACE(palette);
    to_fort_briefing();
    if (palette) {
      display_kind = DISPLAY_PALETTE;
    } else {
      intro_movies_enabled = 0;
    }
    const std::uint64_t drawn = movie_frames_drawn;
    press_briefing_ok();
    EXPECT_EQ(current_movie, 0);
    EXPECT_EQ(screen_mode, PARTY_SELECTION_SCREEN);
    EXPECT_EQ(orders_full_screen_pending, 0);
    EXPECT_EQ(skill_book_pages_seen[5], 0);
    EXPECT_EQ(movie_frames_drawn, drawn);
    display_kind = DISPLAY_HIGH_COLOUR;
    intro_movies_enabled = 1;
    TearDown();
  }
}

}  // namespace
