// The help words of the character sheet and the character window: which
// recorded spot the pointer is in, and which help text a right click on it
// opens.
#include <gtest/gtest.h>

#include "app/call_log.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "frontend/character_summary.h"
#include "gfx/text.h"
#include "ui/character_window.h"
#include "ui/help_hotspots.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "world/unit_table.h"

namespace {

class Hotspots : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_help_hotspots();
    call_log = &calls;
    // Spot i: x 100 to 140, y 30 i to 30 i + 26, as the words are drawn.
    for (int i = 0; i < 12; ++i) record(100, 30 * i, 140);
  }
  void TearDown() override {
    call_log = nullptr;
    clear_help_hotspots();
    clear_shown_skills();
    character_page = 0;
    skills_subpage = 34;
  }
  static void record(int x0, int y, int x1) {
    help_hotspots[std::size_t(help_hotspot_next)] = {x0, y, x1, y + 26};
    help_hotspot_next = help_hotspot_next >= help_hotspot_slots - 1 ? 0 : help_hotspot_next + 1;
  }
  // The help opened by a right click in spot i, -1 none.
  int help_of(int source, int spot) {
    calls.clear();
    current_message_kind = -1;
    help_index = -1;
    mouse_x = 120;
    // In the window's own pixels: the character window's page lies below
    // its caption, the sheet's page is the view.
    mouse_y = 30 * spot + 13 + (source == 1 ? caption_height : 0);
    show_hotspot_help(source);
    return current_message_kind == 5 ? help_index : -1;
  }
  std::vector<std::string> calls;
};

TEST_F(Hotspots, EdgesCountAndOnlyRecordedSpotsAnswer) {
  struct {
    int x, y;
    bool inside;
  } cases[] = {{100, 0, true},   {140, 26, true},  {99, 10, false},
               {141, 10, false}, {120, 26, true},  {120, 27, false},  // the next spot begins at 30
               {120, 30, true},  {120, 356, true}, {120, 357, false}};
  for (const auto& c : cases) EXPECT_EQ(hit_test_help_hotspots(c.x, c.y), c.inside) << c.x << "," << c.y;
  // A thirtieth word wraps the count to 0: nothing answers until the next.
  for (int i = 12; i < 30; ++i) record(100, 30 * i, 140);
  EXPECT_EQ(help_hotspot_next, 0);
  EXPECT_FALSE(hit_test_help_hotspots(120, 13));
  record(500, 500, 540);
  EXPECT_TRUE(hit_test_help_hotspots(520, 510));
  EXPECT_FALSE(hit_test_help_hotspots(120, 13));
}

TEST_F(Hotspots, TheCharacterSheetsHelpNumbers) {
  add_shown_skill(6);
  add_shown_skill(2);
  const int expected[10] = {1, 2, 3, 4, 7, 8, 9, 6 + 21, 2 + 21, -1};
  for (int spot = 0; spot < 10; ++spot) EXPECT_EQ(help_of(0, spot), expected[spot]) << spot;
  // Outside every spot nothing opens.
  mouse_x = 10;
  current_message_kind = -1;
  show_hotspot_help(0);
  EXPECT_EQ(current_message_kind, -1);
}

TEST_F(Hotspots, TheCharacterWindowsPages) {
  character_window_unit = 3;
  unit_record& u = unit_table[3];
  for (auto& s : u.skill_state) s = 100;
  for (int skill : {0, 2, 4, 6, 8, 10, 12}) u.skill_state[skill] = 1;
  for (int skill : {1, 3}) u.skill_state[skill] = 99;
  // The skills it has: spot 5 gives list entry 6, entry 5 no spot.
  skills_subpage = 34;
  const int has[8] = {21, 23, 25, 27, 29, 33, -1, -1};
  for (int spot = 0; spot < 8; ++spot) EXPECT_EQ(help_of(1, spot), has[spot]) << spot;
  skills_subpage = 35;
  EXPECT_EQ(help_of(1, 0), 22);
  EXPECT_EQ(help_of(1, 1), 24);
  EXPECT_EQ(help_of(1, 2), -1);
  // The characteristics.
  character_page = 1;
  const int characteristics[7] = {1, 2, 3, 4, 7, 8, 9};
  for (int spot = 0; spot < 7; ++spot) EXPECT_EQ(help_of(1, spot), characteristics[spot]) << spot;
  // A window unit that is none: nothing on the skills page.
  character_page = 0;
  character_window_unit = 300;
  EXPECT_EQ(help_of(1, 0), -1);
  // Overlapping spots: the first recorded wins.
  character_window_unit = 3;
  skills_subpage = 34;
  clear_help_hotspots();
  record(100, 0, 140);
  record(100, 0, 140);
  EXPECT_EQ(help_of(1, 0), 21);
}

}  // namespace
