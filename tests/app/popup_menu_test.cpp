// Pop-up menus: size and place, keys and clicks, disabled rows, closing
// requests, and the row highlight.
#include <algorithm>
#include <vector>

#include "app/interface_images.h"
#include "app/popup_menu.h"
#include "view/view_scrolling.h"
#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using namespace plat;

// One call as menu_callback got it. The item is the chosen row from 0, or -1 when the menu closed
// without a choice; code is 2 in each call expected below.
struct Call {
  int owner, item, code;
  bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << "(" << c.owner << "," << c.item << "," << c.code << ")";
}
// menu_callback has no test object to write to, so the log is a static that outlives a test and
// must be cleared.
std::vector<Call>& calls() {
  static std::vector<Call> log;
  return log;
}
void menu_callback(int owner, int item, int code) { calls().push_back({owner, item, code}); }

constexpr int FIRST_ROW = 10000;  // 17 consecutive texts
constexpr int OWNER_CONTROL = 70;

class Menu : public WidgetsTest {
 protected:
  // The menu state is global and carries over between tests, so it is reset here. game_running and
  // animation_enabled start at 0 so that a later 1 must come from closing the menu.
  void SetUp() override {
    WidgetsTest::SetUp();
    calls().clear();
    close_popup_menu();
    popup_highlighted_row = -1;
    scroll_direction = 0;
    game_running = animation_enabled = 0;
    set_popup_bounds(10, 10, 590, 556);
    // A 20 x 20 button at (300, 380) for the menus beside a control.
    ASSERT_EQ(create_control_plain(OWNER_CONTROL, CONTROL_BUTTON, SUBTYPE_SMALL_FIRST, 300, 380, 0, 0, "", 255,
                                   small_button_sheet.data(), 0, 0),
              1);
  }
  // Refers to the live state: row_x and row_y give useful points only while a menu is open, and
  // must be read again for the next one.
  static const popup_menu_record& menu() { return popup_menu_state; }
  // A point inside row n.
  static int row_y(int n) { return menu().y + POPUP_ROW_HEIGHT * n + 10; }
  static int row_x() { return menu().x + 15; }
};

TEST_F(Menu, HeightsAndPlaces) {
  // Each row adds 19 and the frame 8: 6 * 19 + 8 = 122, 14 * 19 + 8 = 274.
  EXPECT_EQ(popup_menu_height(6), 122);
  EXPECT_EQ(popup_menu_height(14), 274);

  // Placement 3 starts the menu at the button's right edge, 300 + 20 = 320; placement 2 below ends
  // it at the left edge, 300. Both have their bottom at 420, so six rows start at 298 and two at
  // 374.
  open_control_menu(1, OWNER_CONTROL, 6, FIRST_ROW, 3, -1, menu_callback);
  EXPECT_EQ(popup_menu_open, 1);
  EXPECT_EQ(menu().y, 420 - 122);
  EXPECT_EQ(menu().x, 320);
  EXPECT_EQ(menu().height, 122);
  EXPECT_EQ(menu().width, widest_string_resource(6, FIRST_ROW, 0) + 20);
  EXPECT_EQ(popup_owner_control, OWNER_CONTROL);
  close_popup_menu();
  open_control_menu(1, OWNER_CONTROL, 2, FIRST_ROW, 2, -1, menu_callback);
  EXPECT_EQ(menu().x, 300 - menu().width);
  EXPECT_EQ(menu().y, 420 - popup_menu_height(2));  // 390 + 46 reaches 420
  close_popup_menu();

  // The doubled zero makes no empty row: the third text is Trois, and it counts in the width.
  static const char texts[] = "Un\0Deux\0\0Trois";
  EXPECT_EQ(open_point_menu(2, 0, 0, 0, 3, -1, menu_callback, texts), 1);
  EXPECT_EQ(menu().x, 10);
  EXPECT_EQ(menu().y, 10);
  EXPECT_EQ(menu().width, std::max({::text_width("Un", 0), ::text_width("Deux", 0), ::text_width("Trois", 0)}) + 20);
  close_popup_menu();
  // 585 + 200 passes the right bound 590 and 550 + 65 passes the bottom 556, so the menu is pulled
  // back to (390, 491).
  EXPECT_EQ(open_point_menu(2, 585, 550, 200, 3, -1, menu_callback, texts), 1);
  EXPECT_EQ(menu().width, 200);
  EXPECT_EQ(menu().x, 590 - 200);
  EXPECT_EQ(menu().y, 556 - popup_menu_height(3));
  EXPECT_EQ(popup_highlighted_row, 0);
}

TEST_F(Menu, KeysMoveTheHighlightAndEnterChooses) {
  open_control_menu(1, OWNER_CONTROL, 6, FIRST_ROW, 3, -1, menu_callback);
  EXPECT_EQ(popup_highlighted_row, 0);
  struct Step {
    int vk, row;
  };
  // Each step starts from the row the last one left, so their order matters. Up from 0 wraps to 5
  // and Down from 5 to 0. The final step leaves row 1 for Enter.
  const Step steps[] = {{VK_UP, 5},  {VK_DOWN, 0}, {VK_LEFT, 5}, {VK_RIGHT, 0},
                        {VK_END, 5}, {VK_HOME, 0}, {VK_DOWN, 1}};
  for (const Step& s : steps) {
    key_down(main_view_window, s.vk);
    EXPECT_EQ(popup_highlighted_row, s.row) << s.vk;
  }
  EXPECT_TRUE(inputs().empty());  // the menu keeps the keys it uses
  key_down(main_view_window, 'A');
  EXPECT_EQ(inputs().size(), 1u);  // others go on to the control layer
  key_down(main_view_window, VK_RETURN);
  EXPECT_EQ(calls(), (std::vector<Call>{{1, 1, 2}}));
  EXPECT_EQ(popup_menu_open, 0);
  EXPECT_EQ(popup_highlighted_row, -1);
}

TEST_F(Menu, AClickGivesTheSameRowAsEnter) {
  static const char texts[] = "Un\0Deux\0Trois\0Quatre";
  // The first round's choice must close the menu, or the second open for owner 2 would return 0
  // and fail the assert.
  for (bool by_key : {true, false}) {
    calls().clear();
    ASSERT_EQ(open_point_menu(2, 200, 100, 0, 4, -1, menu_callback, texts), 1);
    view_move(row_x(), row_y(2));
    EXPECT_EQ(popup_highlighted_row, 2);
    if (by_key) key_down(main_view_window, VK_RETURN);
    else click(row_x(), row_y(2));
    EXPECT_EQ(calls(), (std::vector<Call>{{2, 2, 2}}));
  }
}

TEST_F(Menu, APressOnTheMenuPressesNoControlUnderIt) {
  // Slot 2, as the fixture's button has slot 1. The click at (415, 205) lies in both row 0 and
  // this button, so a press passed through would show in its state, capture or events.
  ASSERT_EQ(create_text_button(71, 400, 200, 3, "Dessous", 'd', 0, 0), 2);
  static const char texts[] = "Un\0Deux";
  ASSERT_EQ(open_point_menu(2, 400, 195, 120, 2, -1, menu_callback, texts), 1);
  click(row_x(), row_y(0));
  EXPECT_EQ(calls(), (std::vector<Call>{{2, 0, 2}}));
  EXPECT_EQ(control_table[2].state, STATE_NORMAL);
  EXPECT_EQ(control_table[2].capture, 0);
  EXPECT_TRUE(events().empty());
  click(420, 215);  // the menu gone, the button answers
  EXPECT_EQ(events(), (std::vector<Event>{{'m', 2, 71, 2}}));
}

TEST_F(Menu, ADisabledRowDoesNothing) {
  // One enable bit a row: 0x3B has bit 2 off.
  open_control_menu(1, OWNER_CONTROL, 6, FIRST_ROW, 3, 0x3F & ~(1 << 2), menu_callback);
  view_move(row_x(), row_y(2));
  click(row_x(), row_y(2));
  key_down(main_view_window, VK_RETURN);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(popup_menu_open, 1);
  // Rows from 32 on have no enable bit.
  close_popup_menu();
  // Without the close above, this same-owner request would only shut the menu and log a -1.
  // close_popup_menu calls nobody back, so the log is still empty at the end.
  open_control_menu(1, OWNER_CONTROL, 40, FIRST_ROW, 3, -1, menu_callback);
  key_down(main_view_window, VK_END);
  // End still highlights a disabled row; only choosing it is refused, even with all 32 bits set.
  EXPECT_EQ(popup_highlighted_row, 39);
  key_down(main_view_window, VK_RETURN);
  EXPECT_TRUE(calls().empty());
}

TEST_F(Menu, AClickOutsideOnNoControlClosesWithMinusOne) {
  open_control_menu(1, OWNER_CONTROL, 6, FIRST_ROW, 3, -1, menu_callback);
  click(310, 390);  // on the control: the menu stays, the control is pressed
  EXPECT_EQ(popup_menu_open, 1);
  EXPECT_TRUE(calls().empty());
  click(700, 50);
  EXPECT_EQ(calls(), (std::vector<Call>{{1, -1, 2}}));
  EXPECT_EQ(popup_menu_open, 0);
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(animation_enabled, 1);
}

TEST_F(Menu, RequestsWhileAMenuIsOpen) {
  open_control_menu(1, OWNER_CONTROL, 6, FIRST_ROW, 3, -1, menu_callback);
  // The same owner again: closed, told, and the result is 1.
  EXPECT_EQ(open_control_menu(1, OWNER_CONTROL, 6, FIRST_ROW, 3, -1, menu_callback), 1);
  EXPECT_EQ(popup_menu_open, 0);
  EXPECT_EQ(calls(), (std::vector<Call>{{1, -1, 2}}));
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(animation_enabled, 1);

  // Another owner: the open menu is told and the new one opens.
  calls().clear();
  static const char texts[] = "Un\0Deux";
  open_control_menu(1, OWNER_CONTROL, 6, FIRST_ROW, 3, -1, menu_callback);
  EXPECT_EQ(open_point_menu(2, 100, 100, 0, 2, -1, menu_callback, texts), 1);
  EXPECT_EQ(calls(), (std::vector<Call>{{1, -1, 2}}));
  EXPECT_EQ(menu().owner_id, 2);
  // Unlike a control menu, a point menu asked for again by its owner is not toggled shut: the
  // request is refused with 0.
  EXPECT_EQ(open_point_menu(2, 100, 100, 0, 2, -1, menu_callback, texts), 0);  // the same owner at a point
  EXPECT_EQ(popup_menu_open, 1);

  // While the view scrolls a control menu is not opened.
  close_popup_menu();
  scroll_direction = 4;
  open_control_menu(1, OWNER_CONTROL, 6, FIRST_ROW, 3, -1, menu_callback);
  EXPECT_EQ(popup_menu_open, 0);
  scroll_direction = 0;
}

// Opening lights row 0, so row0 is a lit snapshot and row1 a plain one. Down then Up must bring
// both back, which needs each toggle to undo the one before.
TEST_F(Menu, TheHighlightShowsAndATwiceToggledRowIsRestored) {
  open_control_menu(1, OWNER_CONTROL, 6, FIRST_ROW, 3, -1, menu_callback);
  const int x = menu().x, y = menu().y, w = menu().width;
  auto row_pixels = [&](int row) {
    // Skips 4 pixels at each side and takes the row's 19 lines: for row 1, y + 23 to y + 41.
    std::vector<std::uint16_t> out;
    for (int r = y + POPUP_ROW_HEIGHT * row + 4; r < y + POPUP_ROW_HEIGHT * row + 23; ++r)
      for (int c = x + 4; c < x + w - 4; ++c) out.push_back(controls_test::view_pixel(c, r));
    return out;
  };
  const std::vector<std::uint16_t> row1 = row_pixels(1), row0 = row_pixels(0);
  key_down(main_view_window, VK_DOWN);  // row 0 off, row 1 on
  EXPECT_NE(row_pixels(1), row1);
  const std::vector<std::uint16_t> lit = row_pixels(1);
  toggle_popup_row(x, y, w, 1);
  toggle_popup_row(x, y, w, 1);
  EXPECT_EQ(row_pixels(1), lit);
  key_down(main_view_window, VK_UP);
  EXPECT_EQ(row_pixels(1), row1);
  EXPECT_EQ(row_pixels(0), row0);
}

// The texts fill a heap buffer exactly, so a read beyond the final zero leaves the allocation,
// where a memory checker can notice it. The doubled zero must not end the walk early.
TEST_F(Menu, APointMenuReadsNoFurtherThanItsLastText) {
  // Exactly the texts, no spare byte: the walk must stop at the last one.
  const std::vector<char> texts = {'U', 'n', 0, 0, 'D', 'e', 'u', 'x', 0};
  EXPECT_EQ(open_point_menu(3, 100, 100, 0, 2, -1, menu_callback, texts.data()), 1);
  redraw_main_view(1);
  key_down(main_view_window, VK_END);
  key_down(main_view_window, VK_RETURN);
  EXPECT_EQ(calls(), (std::vector<Call>{{3, 1, 2}}));
}

}  // namespace
}  // namespace widgets_test
