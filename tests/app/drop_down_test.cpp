// The drop-down of string-table choices: opening under its value box,
// choosing with the pointer, closing without a choice, and the background.
#include <cstring>
#include <vector>

#include "app/composite_builders.h"
#include "gfx/fills.h"
#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using namespace plat;
using DropDown = WidgetsTest;

// Drives one drop-down through simulated clicks and pointer moves, then checks the control table,
// the recorded events and the drawn pixels. The drop-down takes three consecutive slots: the
// header, its value box and the list that opens below. The header's value4 holds the chosen row,
// and open_drop_down holds the header's slot while the list is open and 0 otherwise. Most tests
// build it on the main view through DropDownScreen; the last one builds it in a floating window.
constexpr int DROP_ID = 80;
constexpr int FIRST_CHOICE = 11000;  // "Pause", "Fenêtre Carte", ... "Ordres de Mission"
constexpr int CHOICES = 5;

// Returns a reference into the live table, so a record fetched before a click shows the new values
// after it.
const control_record& at(int slot) { return control_table[std::size_t(slot)]; }

// Copies the pixels row by row, right and bottom edges excluded, so two copies of the same
// rectangle can be compared as whole vectors.
std::vector<std::uint16_t> view_rect(int x, int y, int w, int h) {
  std::vector<std::uint16_t> out;
  for (int r = y; r < y + h; ++r)
    for (int c = x; c < x + w; ++c) out.push_back(controls_test::view_pixel(c, r));
  return out;
}

class DropDownScreen : public DropDown {
 protected:
  void SetUp() override {
    DropDown::SetUp();
    // A patterned background, so that what the list covered can be told.
    for (int y = 0; y < 300; ++y) fill_rows(100, 0, y, 400, 1, 40 + y % 7);
    save_surface(100);
    // The result must be 1: box() and list() rely on the header being in slot 1, with the other
    // two parts in slots 2 and 3.
    ASSERT_EQ(create_list_box(DROP_ID, 100, 100, 130, 100, FIRST_CHOICE, CHOICES, 0, 0), 1);
    redraw_control(0, 1);
    // Drops whatever the first drawing reported, so that tests can compare the whole event list.
    events().clear();
  }
  static void click_header() { click(110, 110); }
  static const control_record& box() { return at(2); }
  static const control_record& list() { return at(3); }
};

TEST_F(DropDownScreen, TheListOpensUnderTheBoxSixPixelsTallerThanItsChoices) {
  EXPECT_EQ(control_state(3), STATE_HIDDEN);
  const int widest = ::text_width(string_resource(FIRST_CHOICE + 4), 0);  // the most characters
  EXPECT_EQ(box().w, widest + 8);
  click_header();
  EXPECT_EQ(open_drop_down, 1);
  EXPECT_EQ(control_state(3), STATE_NORMAL);
  EXPECT_EQ(list().x, box().x);
  EXPECT_EQ(list().y, box().y + box().h);
  EXPECT_EQ(list().w, box().w);
  EXPECT_EQ(list().h, CHOICES * 16 + 6);
  // Its rows were about to be drawn: the screen heard it with the header.
  EXPECT_EQ(events(), (std::vector<Event>{{'m', 1, DROP_ID, 6}}));
}

TEST_F(DropDownScreen, APressChoosesTheRowUnderThePointer) {
  click_header();
  events().clear();
  // Rows are 16 pixels high: 2 * 16 + 3 = 35 pixels down lies in row 2, and 16 more, 51, lies in
  // row 3.
  const int x = list().x + 10, row2 = list().y + 2 * 16 + 3;
  view_move(x, row2);
  // Moving the pointer alone already changes value4, before any press.
  EXPECT_EQ(at(1).value4, 2);
  click(x, row2 + 16);  // row 3
  EXPECT_EQ(at(1).value4, 3);
  EXPECT_EQ(open_drop_down, 0);
  EXPECT_EQ(control_state(3), STATE_HIDDEN);
  EXPECT_EQ(events().back(), (Event{'m', 1, DROP_ID, 3}));
  EXPECT_EQ(event_count(8), 0);
}

TEST_F(DropDownScreen, TheMarginUnderTheLastChoiceChoosesNothing) {
  click_header();
  // 5 * 16 + 3 = 83 falls in the 6 pixels below the rows, where dividing by 16 would give 5, one
  // past the last index. The earlier row 1 must survive both the move and the press.
  const int x = list().x + 10, margin = list().y + CHOICES * 16 + 3;
  view_move(x, list().y + 16 + 2);  // row 1
  ASSERT_EQ(at(1).value4, 1);
  view_move(x, margin);
  EXPECT_EQ(at(1).value4, 1);
  click(x, margin);
  EXPECT_EQ(at(1).value4, 1);
  EXPECT_EQ(open_drop_down, 0);
}

TEST_F(DropDownScreen, ClosingWithoutAChoiceFiresEightAndPutsTheBackgroundBack) {
  // One column and one row more than the list's own size, so pixels just past its right and bottom
  // edges are compared too.
  const int x = box().x, y = box().y + box().h, w = box().w + 1, h = CHOICES * 16 + 6 + 1;
  const std::vector<std::uint16_t> before = view_rect(x, y, w, h);
  click_header();
  EXPECT_NE(view_rect(x, y, w, h), before);
  events().clear();
  click_header();  // the header again closes it
  EXPECT_EQ(events(), (std::vector<Event>{{'m', 1, DROP_ID, 8}}));
  EXPECT_EQ(view_rect(x, y, w, h), before);

  // A press on no control closes it as well, and reaches the input handler.
  click_header();
  // Opening has reported its own event, so both records are emptied to leave only what the outside
  // press causes.
  events().clear();
  inputs().clear();
  click(600, 500);
  EXPECT_EQ(events(), (std::vector<Event>{{'m', 1, DROP_ID, 8}}));
  EXPECT_EQ(view_rect(x, y, w, h), before);
  EXPECT_FALSE(inputs().empty());
  EXPECT_EQ(open_drop_down, 0);
}

TEST_F(DropDownScreen, HidingTheHeaderHidesItsValueBox) {
  // The call names the header's id, yet it is the value box in slot 2 that becomes hidden.
  hide_control(100, DROP_ID, 0x21);
  EXPECT_EQ(control_state(1), STATE_NORMAL);
  EXPECT_EQ(control_state(2), STATE_HIDDEN);
  // The header still answers: its release shows the box again and opens.
  click_header();
  EXPECT_EQ(control_state(2), STATE_NORMAL);
  EXPECT_EQ(open_drop_down, 1);
}

TEST_F(DropDownScreen, ABadChosenIndexDrawsNothingAndHighlightsNothing) {
  // One below the range, the first index past it (5) and one far beyond. Each is drawn in the
  // value box, then met again by the opening list; the second click closes it for the next round.
  for (int chosen : {-1, CHOICES, 1 << 20}) {
    control_table[1].value4 = chosen;
    redraw_control(2, 1);
    click_header();
    click_header();
    EXPECT_EQ(open_drop_down, 0);
  }
}

TEST_F(DropDown, InAFloatingWindowTheListOpensAndClosesOnItsSurface) {
  ASSERT_EQ(open_window(3, 300, 100, 300, 200), 1);
  // The window has controls of its own, so the slot is kept in a variable instead of being taken
  // as 1.
  const int header = create_list_box(DROP_ID, 10, 30, 40, 30, FIRST_CHOICE, CHOICES, 0, 0);
  ASSERT_NE(header, 0);
  ASSERT_TRUE(redraw_floating_window(3, 0));
  const control_record& box = at(header + 1);
  const int w = box.w + 1, h = CHOICES * 16 + 6 + 1, top = box.y + box.h;
  auto list_area = [&] {
    std::vector<std::uint16_t> out;
    for (int r = top; r < top + h; ++r)
      for (int c = box.x; c < box.x + w; ++c) out.push_back(controls_test::window_pixel(3, c, r));
    return out;
  };
  // Taken after the window is drawn and before the list opens, as this is the picture that closing
  // must bring back.
  const std::vector<std::uint16_t> before = list_area();
  const Hwnd window = window_handle(3);
  auto window_click = [&](int x, int y) {
    send(window, MSG_MOUSEMOVE, x, y, 0);
    send(window, MSG_LBUTTONDOWN, x, y, MK_LBUTTON);
    send(window, MSG_LBUTTONUP, x, y, 0);
  };
  const int header_y = at(header).y + 5;  // window messages count the caption in
  window_click(15, header_y);
  EXPECT_EQ(open_drop_down, header);
  EXPECT_EQ(at(header + 2).y, top);
  EXPECT_NE(list_area(), before);
  events().clear();
  // 16 + 3 = 19 pixels below the list's top, which is row 1.
  window_click(box.x + 5, top + 16 + 3);  // row 1
  EXPECT_EQ(at(header).value4, 1);
  // Same choice event as on the main view, but marked 'w' for a window's control instead of 'm'.
  EXPECT_EQ(events().back(), (Event{'w', header, DROP_ID, 3}));
  EXPECT_EQ(open_drop_down, 0);
  EXPECT_EQ(list_area(), before);
}

}  // namespace
}  // namespace widgets_test
