// Roads between screens as a player takes them: a click right after a
// question is answered, a result screen that comes as play begins, and the
// failed fort restarted from the statistics screen.
#include <filesystem>
#include <fstream>

#include "app/floating_windows.h"
#include "front_end_fixture.h"
#include "frontend/campaign_state.h"
#include "frontend/mission_result.h"
#include "frontend/title_screen.h"
#include "front_end_road.h"
#include "ui/mission_end.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace {

class ScreenRoads : public FrontEnd {
 protected:
  void TearDown() override {
    FrontEnd::TearDown();
    put_back_roster_file();
  }
  // The campaign of the British side from the title screen: the first hero,
  // his sheet's "CHOISIR" and "Oui"; the fort's plan is up then.
  void to_the_forts_plan() {
    start("");
    click(655, 579);  // "JOUER LES BRITANNIQUES"
    click(141, 124);  // the first hero
    click(738, 556);  // "CHOISIR"
    answer("yes");    // the sheet's question, once it is asked
    click(708, 566);  // the sheet's "CHOISIR"
  }
  static void click_control(int id) {
    const int slot = find_control(100, id);
    ASSERT_NE(slot, 0) << id;
    const control_record& c = control_at(slot);
    click(c.x + c.w / 2, c.y + c.h / 2);
  }
  // The leader's roster file (the side's first hero) with no health left.
  void leader_without_health() {
    const std::string file = game_folder_->path() + "/man_data/man0.dat";
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offsetof(unit_record, health));
    const char zero[2] = {0, 0};
    f.write(zero, 2);
    spoilt_roster = true;
  }
  void put_back_roster_file() {
    if (!spoilt_roster) return;
    const std::string roster = game_folder_->path() + "/man_data";
    std::filesystem::copy_file(roster + "/backup2/man0.dat", roster + "/man0.dat",
                               std::filesystem::copy_options::overwrite_existing);
    spoilt_roster = false;
  }
  bool spoilt_roster = false;
};

// The question on the sheet answered by the script clicks its button where
// the pointer is not; the fort plan's OK, on the very place of the sheet's
// "CHOISIR", takes the next single click.
TEST_F(ScreenRoads, AClickRightAfterAnAnsweredQuestionLands) {
  to_the_forts_plan();
  ASSERT_NE(screen_mode, GAME_SCREEN);
  click(708, 566);  // the plan's OK
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_NE(base_mode, 0);
}

// A single mission whose leader comes with no health: he dies as play's
// first view is drawn. The result screen stands alone at the front end's
// size, its OK drawn and working: it leads to the title screen.
TEST_F(ScreenRoads, AResultThatComesAsPlayBeginsIsLeftByItsOk) {
  leader_without_health();
  start("13 0");
  play_front_end_road();
  pump();
  ASSERT_EQ(screen_mode, MISSION_RESULT_SCREEN);
  EXPECT_EQ(mission_result, 1);
  EXPECT_FALSE(window_exists(1));
  EXPECT_FALSE(window_exists(2));
  EXPECT_EQ(view_client_width, 800);
  EXPECT_EQ(view_client_height, 600);
  EXPECT_TRUE(shown(50));
  click_control(50);
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
}

// The fort lost: the statistics screen's "Recommencer Carte" puts the fort
// back at the game view's size, the view on the party, as it first came.
TEST_F(ScreenRoads, RestartingTheFortShowsThePartyInTheGameView) {
  to_the_forts_plan();
  click(700, 566);  // the plan's OK
  ASSERT_EQ(screen_mode, GAME_SCREEN);
  const int width = view_client_width, height = view_client_height;
  ASSERT_GT(width, 800);
  end_mission(1);
  ASSERT_EQ(screen_mode, MISSION_RESULT_SCREEN);
  click_control(50);
  if (screen_mode != STATISTICS_SCREEN) {
    answer("ok");  // a report before the statistics
    pump();
  }
  ASSERT_EQ(screen_mode, STATISTICS_SCREEN);
  click_control(50);  // the flag's run skipped
  click_control(51);  // "Recommencer Carte"
  ASSERT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_EQ(view_client_width, width);
  EXPECT_EQ(view_client_height, height);
  const unit_record& hero = unit_table[0];
  EXPECT_GE(hero.x / 25, scroll_x);
  EXPECT_LT(hero.x / 25, scroll_x + view_cols);
  EXPECT_GE(hero.y / 25, scroll_y);
  EXPECT_LT(hero.y / 25, scroll_y + view_rows);
}

}  // namespace
