// List boxes with their scroll bar, the row highlight, the bevel rows and
// the fitted text button.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "app/composite_builders.h"
#include "app/memory_blocks.h"
#include "gfx/fills.h"
#include "glyph_ink.h"
#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using namespace plat;
using Lists = WidgetsTest;

constexpr int LIST_ID = 50;
// The longest text, "ligne 999", takes 9 characters, so a row of 12 bytes keeps at least three
// zero bytes behind it.
constexpr int STRIDE = 12;

// Row n's text is "ligne n", in a buffer of exactly rows x STRIDE bytes, so
// that a row read past the caller's rows shows under the sanitizer.
std::vector<char> row_texts(int rows) {
  // The zero fill is what ends the strings, because the copy below moves the characters without
  // their terminator.
  std::vector<char> out(std::size_t(rows) * STRIDE, 0);
  for (int r = 0; r < rows; ++r) {
    // The remainder holds the number to three digits, so no row text can run into the next row
    // however many rows are asked for.
    const std::string text = "ligne " + std::to_string(r % 1000);
    std::memcpy(&out[std::size_t(r) * STRIDE], text.c_str(), text.size());
  }
  return out;
}

struct list_slots {
  // A list takes five consecutive slots, and the tests rely on this order: with the list in slot
  // 1, the down arrow is slot 3 and the thumb slot 5.
  int list, up, down, track, thumb;
};
list_slots slots_from(int list) { return {list, list + 1, list + 2, list + 3, list + 4}; }
// Returns a reference into the live table, so a record fetched before an input shows the values
// after it. The slot must lie inside the table.
const control_record& at(int slot) { return control_table[std::size_t(slot)]; }

// The selection is clamped to the rows, and the first row shown is the start of the selected row's
// page, held back to the last full page. Of 25 rows, 10 a page, row 12 shows from 10, while row 23
// would show from 20 but is held to 25 - 10 = 15. A negative row clears the selection to -1, and a
// page of 0 counts as one row, so row 3 of 5 shows from 3.
TEST_F(Lists, SetListSelectionClampsAndShowsThePage) {
  struct Case {
    int rows, page, row;
    int selected, first;
  };
  const Case cases[] = {
      {25, 10, 23, 23, 15}, {25, 10, -5, -1, 0}, {25, 10, 99, 24, 15}, {25, 10, 12, 12, 10},
      {5, 10, 3, 3, 0},     {10, 10, 9, 9, 0},   {0, 10, 2, -1, 0},    {5, 0, 3, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows, " << c.page << " a page, row " << c.row);
    // A fresh screen for each case puts the list back in slot 1, which the reads through at(1)
    // need.
    install_test_screen();
    // At least one row is built, so the list of no rows still gets a real pointer.
    const std::vector<char> rows = row_texts(std::max(c.rows, 1));
    ASSERT_EQ(create_drop_list(LIST_ID, 100, 100, c.rows, c.page, 0, 0, rows.data(), STRIDE, 200, 0), 1);
    set_list_selection(100, LIST_ID, c.row);
    EXPECT_EQ(list_selection(100, LIST_ID), c.selected);
    EXPECT_EQ(at(1).value4, c.first);
  }
  // An unknown id answers 0, the same value as a selected first row, so the answer alone does not
  // tell whether the list exists.
  EXPECT_EQ(list_selection(100, 12345), 0);
  set_list_selection(100, 12345, 3);  // no such list: nothing happens
}

// A held down arrow scrolls one row a tick from the eleventh and stops at
// the last page.
void hold_down_arrow(Hwnd hwnd, int list) {
  const control_record& down = at(list + 2);
  const int x = down.x + 8, y = down.y + 8;  // window messages count the caption in
  // The move comes first because the press is routed to the control under the last pointer
  // position.
  ControlsTest::send(hwnd, MSG_MOUSEMOVE, x, y, 0);
  ControlsTest::send(hwnd, MSG_LBUTTONDOWN, x, y, MK_LBUTTON);
  // With the first step on tick 11, 40 ticks give 30 steps, far more than the 8 that 18 rows in a
  // page of 10 allow, so the stop at the end is really reached.
  for (int tick = 0; tick < 40; ++tick) interface_timer_tick();
  ControlsTest::send(hwnd, MSG_LBUTTONUP, x, y, 0);
}

TEST_F(Lists, AHeldDownArrowStopsAtTheLastPage) {
  const std::vector<char> rows = row_texts(18);
  ASSERT_EQ(create_drop_list(LIST_ID, 100, 100, 18, 10, 0, 0x10000, rows.data(), STRIDE, 200, 0), 1);
  redraw_main_view(1);
  hold_down_arrow(main_view_window, 1);
  EXPECT_EQ(at(1).value4, 8);
  const list_slots s = slots_from(1);
  EXPECT_EQ(at(s.thumb).y, at(s.thumb).value4);  // the thumb at the bottom of its travel
  // The arrows scroll and fire nothing; the list tells its rows are drawn.
  for (const Event& e : events()) EXPECT_EQ(e, (Event{'m', 1, LIST_ID, 6}));

  ASSERT_EQ(open_window(3, 300, 100, 400, 300), 1);
  // The window's controls do not start at slot 1, so the slot is taken from the return value and
  // the arrow is found from it.
  const int list = create_drop_list(LIST_ID, 20, 20, 18, 10, 0, 0, rows.data(), STRIDE, 200, 0);
  ASSERT_NE(list, 0);
  ASSERT_TRUE(redraw_floating_window(3, 0));
  hold_down_arrow(window_handle(3), list);
  EXPECT_EQ(at(list).value4, 8);
}

TEST_F(Lists, DraggingTheThumbShowsTheLastPageExactly) {
  const std::vector<char> rows = row_texts(18);
  ASSERT_EQ(create_drop_list(LIST_ID, 100, 100, 18, 10, 0, 0, rows.data(), STRIDE, 200, 0), 1);
  redraw_main_view(1);
  const list_slots s = slots_from(1);
  // The thumb record keeps the ends of its travel: value2 is its highest y and value4 its lowest.
  const int x = at(s.thumb).x + 8, top = at(s.thumb).value2, bottom = at(s.thumb).value4;
  // The thumb is gripped 8 pixels below its top edge, so later pointer positions add the same 8 to
  // the wanted thumb position.
  send(main_view_window, MSG_MOUSEMOVE, x, top + 8, 0);
  send(main_view_window, MSG_LBUTTONDOWN, x, top + 8, MK_LBUTTON);
  send(main_view_window, MSG_MOUSEMOVE, x, top + 8 + 50, MK_LBUTTON);
  // The travel is the track less the 16 pixel thumb, shared among the 18 - 10 = 8 possible scroll
  // steps, and a part step is dropped. A travel of 128 would give 16 pixels a row, and 50 pixels
  // would then show row 3.
  EXPECT_EQ(at(1).value4, int(50 / (double(at(s.track).h - 16) / 8)));
  send(main_view_window, MSG_MOUSEMOVE, x, bottom + 8, MK_LBUTTON);
  // The end of the travel must give 8 itself: with part steps dropped, a quotient a hair under 8
  // would leave the last row out of reach.
  EXPECT_EQ(at(1).value4, 8);
  EXPECT_EQ(at(s.thumb).y, bottom);
  send(main_view_window, MSG_MOUSEMOVE, x, top + 8, MK_LBUTTON);
  EXPECT_EQ(at(1).value4, 0);
  send(main_view_window, MSG_LBUTTONUP, x, top + 8, 0);
}

// Drives the list's input function directly with more steps than the rows allow, extreme thumb
// offsets and overwritten records, and checks the first row against its range after the steps.
TEST_F(Lists, ShortListsAndSmallPagesNeverScrollOutOfRange) {
  struct Case {
    int rows, page;
  };
  const Case cases[] = {{10, 10}, {5, 1}, {5, 2}, {1, 1}, {0, 3}, {3, 10}, {40, 2}, {7, 0}, {-4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows, " << c.page << " a page");
    install_test_screen();
    const std::vector<char> rows = row_texts(std::max(c.rows, 1));
    ASSERT_EQ(create_drop_list(LIST_ID, 100, 100, c.rows, c.page, 0, 0, rows.data(), STRIDE, 200, 0), 1);
    redraw_main_view(1);
    // Works out the expected limits apart from the list: a page below 1 counts as 1 and negative
    // rows as none. 40 rows with a page of 2 end at 38, 7 rows with a page of 0 at 6, and 3 rows
    // with a page of 10 at 0.
    const int page = std::max(c.page, 1), last_first = std::max(std::max(c.rows, 0) - page, 0);
    EXPECT_EQ(at(1).value3, page);
    auto check = [&](const char* after) {
      EXPECT_GE(at(1).value4, 0) << after;
      EXPECT_LE(at(1).value4, last_first) << after;
    };
    // Fifty steps pass the longest range here, the 38 steps of 40 rows in pages of 2.
    for (int i = 0; i < 50; ++i) list_box_input(1, 2, 0);
    check("rows down");
    // The offsets near 2^30 still fit an int, but doubling one would not, so scaling them
    // carelessly would show.
    for (int offset : {-1000, 0, 7, 1000, 1 << 30, -(1 << 30)}) {
      slider_offset = offset;
      list_box_input(1, 4, 0);
      check("thumb down");
      list_box_input(1, 5, 0);
      check("thumb up");
    }
    for (int i = 0; i < 50; ++i) list_box_input(1, 1, 0);
    check("rows up");
    EXPECT_EQ(at(1).value4, 0);
    list_box_input(1, 7, 1);
    set_list_selection(100, LIST_ID, 1 << 30);
    check("selection");
    // A first row or selection a screen wrote out of range draws nothing
    // outside the rows, and the arrows bring it back.
    for (int wild : {1 << 30, -(1 << 30), INT_MAX, INT_MIN}) {
      // Written straight into the record, past the clamping of the normal calls. At INT_MAX and
      // INT_MIN even one step further would overflow.
      control_table[1].value4 = wild;
      control_table[1].value1 = wild;
      redraw_control(1, 1);
      list_box_input(1, 7, 1);
      send(main_view_window, MSG_LBUTTONDOWN, at(1).x + 5, at(1).y + 5, MK_LBUTTON);
      send(main_view_window, MSG_LBUTTONUP, at(1).x + 5, at(1).y + 5, 0);
      // The arrow is the one that leads back towards the rows: up from a huge first row, down from
      // a negative one.
      list_box_input(1, wild > 0 ? 1 : 2, 0);
      if (c.rows > page) check("an arrow after a wild first row");
    }
  }
}

TEST_F(Lists, AClickSelectsTheRowAndMovesItsHighlight) {
  const std::vector<char> rows = row_texts(8);
  // The pixel look fills the rows with colour 115; a selected row shows 119.
  ASSERT_EQ(create_drop_list(LIST_ID, 100, 100, 8, 5, 0, 0x10000, rows.data(), STRIDE, 200, 0), 1);
  redraw_main_view(1);
  const control_record& list = at(1);
  // Samples 3 pixels from the right edge, clear of these short texts, and half way down the 16
  // pixel row.
  auto row_colour = [&](int row) { return controls_test::view_pixel(list.x + list.w - 3, list.y + row * 16 + 8); };
  EXPECT_EQ(row_colour(3), colour_table[115]);
  click(list.x + 20, list.y + 3 * 16 + 5);
  EXPECT_EQ(list_selection(100, LIST_ID), 3);
  EXPECT_EQ(row_colour(3), colour_table[119]);
  click(list.x + 20, list.y + 1 * 16 + 5);
  EXPECT_EQ(list_selection(100, LIST_ID), 1);
  EXPECT_EQ(row_colour(3), colour_table[115]);
  EXPECT_EQ(row_colour(1), colour_table[119]);
  EXPECT_EQ(event_count(3), 2);
  // Row texts from the caller's rows: "ligne 0" starts at x + 5.
  const glyph_ink l = first_glyph_ink(font16_glyphs, 'l');
  // Looks at a pixel the font itself gives as ink in the letter, so the check does not depend on
  // its shape.
  EXPECT_EQ(controls_test::view_pixel(list.x + 5 + l.x, list.y + 1 + l.y), colour_table[245]);
}

TEST_F(Lists, ToggleListHighlightChangesOnlyPixelsInsideTheSurface) {
  fill_rows(100, 0, 0, surface_pitch, buffer_height, 115);
  const std::vector<std::uint16_t> before(back_buffer, back_buffer + buffer_pixels);
  // The highlight exchanges colours 115 and 119 and leaves other pixels alone, which makes a
  // second call undo the first.
  auto swapped = [](std::uint16_t p) {
    return p == colour_table[115] ? colour_table[119] : p == colour_table[119] ? colour_table[115] : p;
  };
  // One rectangle overhangs the top left corner with 20 x 20 pixels visible, one the bottom right
  // with 5 x 5 visible, and one lies wholly off the left side.
  const struct {
    int x, y, w, h;
  } rects[] = {{-10, -10, 30, 30}, {surface_pitch - 5, buffer_height - 5, 40, 40}, {-1000, 5, 10, 10}};
  for (const auto& r : rects) {
    // The answer is the height asked for, not the height left after clipping.
    EXPECT_EQ(toggle_list_highlight(100, r.x, r.y, r.w, r.h), r.h);
    for (int y = 0; y < buffer_height; ++y)
      for (int x = 0; x < surface_pitch; ++x) {
        const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        const std::size_t i = std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x);
        ASSERT_EQ(back_buffer[i], inside ? swapped(before[i]) : before[i]) << x << "," << y;
      }
    toggle_list_highlight(100, r.x, r.y, r.w, r.h);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), back_buffer));
  }
  // A window's surface the same way; a surface without a window does nothing.
  ASSERT_EQ(open_window(4, 300, 100, 100, 80), 1);
  fill_rows(4, 0, 0, surface_width(4), surface_height(4), 30);
  // Starts 2 pixels inside the corner, so the last column changes and the third from last keeps
  // its colour.
  toggle_list_highlight(4, surface_width(4) - 2, surface_height(4) - 2, 50, 50);
  EXPECT_EQ(controls_test::window_pixel(4, surface_width(4) - 1, surface_height(4) - 1), colour_table[27]);
  EXPECT_EQ(controls_test::window_pixel(4, surface_width(4) - 3, surface_height(4) - 1), colour_table[30]);
  EXPECT_EQ(toggle_list_highlight(9, 0, 0, 10, 10), 10);
}

TEST_F(Lists, SetBevelColoursRefusesRowsOutsideTheTable) {
  // A full copy of the shared table, used first to show that refused rows changed nothing and at
  // the end to put it back.
  const auto table = bevel_colour_table;
  for (int row : {-1, bevel_colour_rows, 1000, -(1 << 30)}) {
    bevel_colours old{};
    EXPECT_EQ(set_bevel_colours(row, 1, 2, 3, 4, &old), 0) << row;
  }
  for (int r = 0; r < bevel_colour_rows; ++r) {
    const bevel_colours& now = bevel_colour_table[std::size_t(r)];
    const bevel_colours& was = table[std::size_t(r)];
    EXPECT_TRUE(now.text_colour == was.text_colour && now.fill == was.fill && now.light == was.light &&
                now.dark == was.dark)
        << r;
  }
  const bevel_colours previous = bevel_colour_table[5];
  bevel_colours old{};
  EXPECT_EQ(set_bevel_colours(5, 46, 0x11, 0x22, 0x33, &old), 1);
  EXPECT_EQ(old.fill, previous.fill);
  EXPECT_EQ(bevel_colour_table[5].text_colour, 46);
  EXPECT_EQ(bevel_colour_table[5].light, 0x22u);
  // The caller may pass null when it does not want the old colours, and the row is still set.
  EXPECT_EQ(set_bevel_colours(5, 1, 2, 3, 4, nullptr), 1);
  bevel_colour_table = table;
}

TEST_F(Lists, AFittedTextButtonTakesTwoCellsMoreThanItsText) {
  // The width expected below holds for a text of 70 pixels, so a change in the font shows here
  // first.
  ASSERT_EQ(::text_width("mmmmmmm", 0), 70);
  ASSERT_EQ(create_text_button(7, 10, 10, 0, "mmmmmmm", 'm', 0, 0), 1);
  EXPECT_EQ(at(1).w, 128);
  EXPECT_EQ(at(1).h, 22);
}

}  // namespace
}  // namespace widgets_test
