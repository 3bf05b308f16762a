// The tutorial's generated saves loaded from the game menu's slot list and
// played on by the player's own clicks: a box dragged at step 6, and the
// lit fuse of step 10 left to burn down.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menus_fixture.h"
#include "missions/powder_charge.h"
#include "missions/tutorial_state.h"
#include "tools/gen.h"
#include "view/scroll_position.h"
#include "view/view_scrolling.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int menu = 10, slot_list = 33, slot = 6;

class TutorialSaves : public MenusInGame {
 protected:
  void TearDown() override {
    tutorial_mode = tutorial_step = tutorial_step_done = 0;
    tutorial_map_width = 47;
    MenusInGame::TearDown();
  }
  // The generated save put into slot 6 and loaded as a player loads it.
  void load(const char* file) {
    namespace fs = std::filesystem;
    fs::copy_file(game(std::string("saves/") + file), game("saves/game6.sav"), fs::copy_options::overwrite_existing);
    std::vector<std::uint8_t> names = game_file("saves/save.nme");
    ASSERT_EQ(names.size(), 390u);
    names[38 + 39 * slot] = 1;
    std::ofstream(game("saves/save.nme"), std::ios::binary)
        .write(reinterpret_cast<const char*>(names.data()), std::streamsize(names.size()));
    ASSERT_TRUE(open_menu());
    ASSERT_TRUE(click_control(menu, 1));  // "Charger Partie"
    ASSERT_TRUE(click_control(slot_list, 10 + slot));
    ASSERT_EQ(screen_mode, GAME_SCREEN);
    ASSERT_EQ(tutorial_mode, 1);
  }
  // The desktop point of map pixel (x, y) on the view.
  static std::string point(int x, int y) {
    plat::Point p{x - scroll_x * 25, y - scroll_y * 25};
    plat::client_to_screen(main_view_window, &p);
    return std::to_string(p.x) + " " + std::to_string(p.y);
  }
  static bool page_shown() { return window_exists(message_window_id) != 0 && current_message_kind == 33; }
};

TEST_F(TutorialSaves, ABoxDraggedAtStepSixOpensColumnsUpToSeventySix) {
  load("tutor6.sav");
  EXPECT_EQ(tutorial_step, 6);
  EXPECT_EQ(tutorial_map_width, 50);
  run_for(500);
  EXPECT_EQ(tutorial_step, 6);  // nothing done yet
  // A box round the party, from beyond one corner to beyond the other.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
  for (int s = 0; s < 4; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    x0 = std::min(x0, u.x);
    y0 = std::min(y0, u.y);
    x1 = std::max(x1, u.x + 24);
    y1 = std::max(y1, u.y + 24);
  }
  script("press " + point(x0 - 20, y0 - 20));
  script("move " + point((x0 + x1) / 2, (y0 + y1) / 2));
  script("move " + point(x1 + 20, y1 + 20));
  pump();
  script("release " + point(x1 + 20, y1 + 20));
  pump();
  run_for(500);
  EXPECT_EQ(tutorial_step, 7);
  EXPECT_EQ(tutorial_map_width, 76);
  EXPECT_TRUE(page_shown());
}

TEST_F(TutorialSaves, TheLitFuseOfStepTenBlowsUpTheHutAndOpensStepEleven) {
  load("tutor10.sav");
  EXPECT_EQ(tutorial_step, 10);
  EXPECT_EQ(tutorial_map_width, 122);
  EXPECT_EQ(powder_charge_cell, gen::tutorial_charge_y * map_width + gen::tutorial_charge_x);
  EXPECT_EQ(demolition_building, 1);
  EXPECT_EQ(demolition_countdown, 20);
  for (int i = 0; i < 200 && tutorial_step == 10; ++i) {
    if (window_exists(message_window_id)) answer("ok");
    run_for(100);
  }
  EXPECT_EQ(tutorial_step, 11);
  EXPECT_EQ(tutorial_map_width, 134);
  EXPECT_TRUE(page_shown());
  // The hut is burnt ground the party cannot cross.
  EXPECT_EQ(height_plane[powder_charge_cell], -10);
}

}  // namespace
