// The key rules of the control layer: Tab stops, default buttons, hot keys,
// Escape in a floating window, and which keys reach the input handler.
#include <vector>

#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using namespace plat;
using Keys = WidgetsTest;

std::uint8_t strip[4 * 20 * 20] = {};

std::vector<std::uint32_t> input_messages() {
  std::vector<std::uint32_t> out;
  for (const controls_test::Input& i : inputs()) out.push_back(i.message);
  return out;
}

TEST_F(Keys, TabVisitsTheStopsInSlotOrderAndWraps) {
  std::array<char, 8> text{};
  // Slots 1 to 5: a stop, a plain button, a field stop, a hidden stop, a stop.
  ASSERT_EQ(create_image_button(1, 10, 10, 20, 20, SUBTYPE_PLAIN_PICTURE, strip, 0, 255, TAB_STOP), 1);
  ASSERT_EQ(create_image_button(2, 40, 10, 20, 20, SUBTYPE_PLAIN_PICTURE, strip, 0, 255, 0x1000), 2);
  ASSERT_EQ(create_edit_field(3, EDIT_ANY, 10, 40, 200, 20, 7, 0, text.data(), 8, 0, 5, 2, TAB_STOP), 3);
  ASSERT_EQ(create_image_button(4, 70, 10, 20, 20, SUBTYPE_PLAIN_PICTURE, strip, 0, 255, TAB_STOP), 4);
  ASSERT_EQ(create_image_button(5, 100, 10, 20, 20, SUBTYPE_PLAIN_PICTURE, strip, 0, 255, TAB_STOP), 5);
  hide_control(100, 4, 0);
  redraw_main_view(1);

  std::vector<int> visited;
  for (int i = 0; i < 4; ++i) {
    key(main_view_window, VK_TAB);
    visited.push_back(tab_focus_control);
    if (tab_focus_control == 3) {
      EXPECT_EQ(active_edit_field, 3);  // a focused field is typed into
      EXPECT_EQ(control_table[3].state, STATE_NORMAL);
      type("ok");
    }
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 3, 5, 1}));
  EXPECT_STREQ(text.data(), "ok");  // Tab away committed it
  EXPECT_EQ(control_table[3].state, STATE_PRESSED);
  EXPECT_EQ(active_edit_field, 0);
  // The focused button carries its 3 x 3 mark.
  EXPECT_EQ(controls_test::view_pixel(13, 13), colour_table[31]);
  EXPECT_EQ(controls_test::view_pixel(15, 15), colour_table[31]);
  for (const controls_test::Input& i : inputs()) EXPECT_NE(i.message, MSG_KEYDOWN);  // no Tab key-down
}

TEST_F(Keys, EnterPressesEveryDefaultButtonAndFiresTheFirst) {
  ASSERT_EQ(create_text_button(7, 100, 100, 3, "Un", 'u', 0, DEFAULT_BUTTON), 1);
  ASSERT_EQ(create_text_button(8, 100, 200, 3, "Deux", 'd', 0, DEFAULT_BUTTON), 2);
  ASSERT_EQ(create_text_button(9, 100, 300, 3, "Trois", 't', 0, 0), 3);
  key_down(main_view_window, VK_RETURN);
  EXPECT_EQ(control_table[1].state, STATE_PRESSED);
  EXPECT_EQ(control_table[2].state, STATE_PRESSED);
  EXPECT_EQ(control_table[3].state, STATE_NORMAL);
  EXPECT_TRUE(events().empty());
  key_up(main_view_window, VK_RETURN);
  EXPECT_EQ(events(), (std::vector<Event>{{'m', 1, 7, 2}}));
  // Both look released again, and the second can still be clicked.
  EXPECT_EQ(control_table[1].state, STATE_NORMAL);
  EXPECT_EQ(control_table[2].state, STATE_NORMAL);
  click(110, 210);
  EXPECT_EQ(events().back(), (Event{'m', 2, 8, 2}));
  // The key-down reached the input handler, the key-up did not.
  EXPECT_EQ(input_messages(), (std::vector<std::uint32_t>{MSG_KEYDOWN}));
}

TEST_F(Keys, LettersAndArrowsPressNoButtonAndReachTheInputHandler) {
  // Hot keys named by the screen ('a', '(', '%') are never kept: every
  // control matches no key, the arrows included.
  ASSERT_EQ(create_text_button(7, 100, 100, 3, "A", 'a', 0, 0), 1);
  ASSERT_EQ(create_text_button(8, 100, 200, 3, "(", '(', 0, 0), 2);
  ASSERT_EQ(create_text_button(9, 100, 300, 3, "%", '%', 0, 0), 3);
  for (int vk : std::vector<int>{'A', VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_PRIOR, VK_HOME, '5', VK_NUMPAD0 + 5}) {
    SCOPED_TRACE(vk);
    inputs().clear();
    key_down(main_view_window, vk);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(control_table[std::size_t(s)].state, STATE_NORMAL);
    key_up(main_view_window, vk);
    EXPECT_EQ(input_messages(), (std::vector<std::uint32_t>{MSG_KEYDOWN, MSG_KEYUP}));
    ASSERT_EQ(inputs().size(), 2u);
    EXPECT_EQ(inputs()[0].wparam, WParam(vk));
  }
  EXPECT_TRUE(events().empty());
}

TEST_F(Keys, OtherKeysReachTheInputHandlerOnlyOnRelease) {
  struct Case {
    const char* what;
    int vk;
    std::vector<std::uint32_t> want;
  };
  const Case cases[] = {
      {"F2", 0x71, {MSG_KEYUP}},
      {"F12", VK_F12, {MSG_KEYUP}},
      {"Shift", VK_SHIFT, {MSG_KEYUP}},
      {"Delete", VK_DELETE, {MSG_KEYUP}},
      {"keypad 0", VK_NUMPAD0, {MSG_KEYUP}},
      {"a punctuation key", VK_OEM_PERIOD, {MSG_KEYUP}},
      {"Escape on the main view", VK_ESCAPE, {MSG_KEYDOWN, MSG_KEYUP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inputs().clear();
    key(main_view_window, c.vk);
    EXPECT_EQ(input_messages(), c.want);
  }
  EXPECT_TRUE(events().empty());  // Escape on the main view asks nothing to close
}

TEST_F(Keys, KeyUpsNeverReachTheInputHandlerWhileAnEditFieldIsCurrent) {
  std::array<char, 8> text{};
  ASSERT_EQ(create_edit_field(3, EDIT_ANY, 100, 100, 200, 20, 7, 0, text.data(), 8, 0, 5, 2, 0), 1);
  click(110, 110);
  type("ab");
  key(main_view_window, VK_RETURN);
  EXPECT_STREQ(text.data(), "ab");
  ASSERT_EQ(current_control, 1);
  // Committed, the field is still the current control: letters go down to
  // the input handler, never up.
  inputs().clear();
  key(main_view_window, 'C');
  EXPECT_EQ(input_messages(), (std::vector<std::uint32_t>{MSG_KEYDOWN}));
  EXPECT_STREQ(text.data(), "ab");
}

TEST_F(Keys, EscapeReleasedInAnActiveWindowAsksItToClose) {
  ASSERT_EQ(open_window(3, 300, 100, 200, 100), 1);
  const int first = control_ranges[FIRST_WINDOW_RANGE + 3].first;
  ASSERT_NE(create_text_button(31, 20, 30, 3, "Dedans", 'd', 0, 0), 0);
  ASSERT_TRUE(redraw_floating_window(3, 0));
  ASSERT_EQ(active_mdi_child(), window_handle(3));
  key(window_handle(3), VK_ESCAPE);
  ASSERT_FALSE(events().empty());
  EXPECT_EQ(events().front(), (Event{'w', first, control_table[std::size_t(first)].user_id, 16}));
  EXPECT_EQ(event_count(16), 1);
}

// A question (window 4) disables the controls of the other windows; the
// player clicks a panel (window 3), which becomes the active window. Neither
// Escape nor its close box closes the panel while the question is up; once
// it is answered, both do again.
TEST_F(Keys, AWindowDisabledByAnotherIsNotAskedToClose) {
  ASSERT_EQ(open_window(3, 300, 100, 200, 100), 1);
  ASSERT_NE(create_text_button(31, 20, 30, 3, "Dedans", 'd', 0, 0), 0);
  ASSERT_EQ(open_window(4, 20, 300, 200, 100), 1);
  ASSERT_NE(create_text_button(41, 20, 30, 3, "Oui", 'o', 0, 0), 0);
  disable_other_windows(4);
  plat::send_message(mdi_client_window, plat::MSG_MDIACTIVATE, plat::WParam(window_handle(3)), 0);
  ASSERT_EQ(active_mdi_child(), window_handle(3));
  for (bool answered : {false, true}) {
    SCOPED_TRACE(answered);
    if (answered) enable_other_windows(4);
    events().clear();
    key(window_handle(3), VK_ESCAPE);
    plat::send_message(window_handle(3), plat::MSG_CLOSE, 0, 0);
    EXPECT_EQ(event_count(16), answered ? 2 : 0);
  }
}

TEST_F(Keys, HotKeysMatchOnlyKeysThatMakeTheirCharacter) {
  EXPECT_TRUE(hot_key_matches('a', 'A'));
  EXPECT_TRUE(hot_key_matches('A', 'A'));
  EXPECT_TRUE(hot_key_matches('7', '7'));
  EXPECT_FALSE(hot_key_matches('a', 'B'));
  // 131, and every character no key makes, match nothing, even each other.
  for (int key = 0; key < 256; ++key) {
    EXPECT_FALSE(hot_key_matches(UNMATCHED_HOT_KEY, std::uint32_t(key))) << key;
    EXPECT_FALSE(hot_key_matches('%', std::uint32_t(key))) << key;
  }
  EXPECT_FALSE(hot_key_matches('a', 1000));
}

}  // namespace
}  // namespace widgets_test
