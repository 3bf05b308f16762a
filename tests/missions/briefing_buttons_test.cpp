// The briefing's save and print buttons in the game's "Ordres" window: left
// of the toggle in single play, the save button opening the slot list; none
// in the tutorial.
#include "menus_fixture.h"
#include "missions/orders_screen.h"
#include "missions/tutorial_state.h"

namespace {

constexpr int orders = 4, slot_list = 33;
constexpr int ok_id = 51, print_id = 50, save_id = 101, toggle_id = 102;

class BriefingButtons : public MenusInGame {
 protected:
  // The toolbar's "Ordres" button, shown while the game is paused.
  static bool open_orders() {
    if (game_paused == 0 && !click_control(100, 200)) return false;
    return click_control(100, 204) && window_exists(orders);
  }
};

TEST_F(BriefingButtons, SaveAndPrintStandLeftOfTheToggleOutsideTheTutorial) {
  ASSERT_TRUE(open_orders());
  for (int id : {ok_id, print_id, save_id, toggle_id}) ASSERT_NE(find_control(orders, id), 0) << id;
  const control_record &toggle = control_at(find_control(orders, toggle_id)),
                       &save = control_at(find_control(orders, save_id)),
                       &print = control_at(find_control(orders, print_id));
  EXPECT_EQ(save.y, toggle.y);
  EXPECT_EQ(print.y, save.y);
  EXPECT_EQ(save.x + save.w + 10, toggle.x);
  EXPECT_EQ(print.x + print.w + 10, save.x);
  ASSERT_TRUE(click_control(orders, save_id));
  EXPECT_TRUE(window_exists(slot_list));
}

TEST_F(BriefingButtons, TheTutorialsOrdersHaveOnlyTheirOk) {
  tutorial_mode = 1;
  const bool opened = open_orders();
  tutorial_mode = 0;
  ASSERT_TRUE(opened);
  EXPECT_NE(find_control(orders, ok_id), 0);
  for (int id : {print_id, save_id, toggle_id}) EXPECT_EQ(find_control(orders, id), 0) << id;
}

}  // namespace
