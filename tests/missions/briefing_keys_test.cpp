// The letter 'o' on the game's "Ordres" window: no button takes a letter
// (every control's hot key is one no key produces), so neither OK nor the
// objectives toggle beside it is pressed, and the window stays.
#include "menus_fixture.h"
#include "missions/orders_screen.h"

namespace {

constexpr int orders = 4;
constexpr int ok_id = 51, toggle_id = 102;

class BriefingKeys : public MenusInGame {
 protected:
  static bool drawn_pressed(int id) {
    const int slot = find_control(orders, id);
    return slot != 0 && control_state(slot) == STATE_PRESSED;
  }
};

TEST_F(BriefingKeys, TheLetterOPressesNoButton) {
  ASSERT_TRUE(click_control(100, 200));  // the pause, whose toolbar holds "Ordres"
  ASSERT_TRUE(click_control(100, 204));
  ASSERT_TRUE(window_exists(orders));
  ASSERT_NE(find_control(orders, toggle_id), 0);
  const int objectives = objectives_shown;
  plat::set_focus(window_handle(orders));
  script("keydown O");
  pump();
  ASSERT_EQ(last_key_code, std::uint32_t('O'));  // the window had the key
  EXPECT_FALSE(drawn_pressed(ok_id));
  EXPECT_FALSE(drawn_pressed(toggle_id));
  script("keyup O");
  pump();
  EXPECT_TRUE(window_exists(orders));
  EXPECT_EQ(objectives_shown, objectives);
  EXPECT_FALSE(drawn_pressed(toggle_id));
}

}  // namespace
