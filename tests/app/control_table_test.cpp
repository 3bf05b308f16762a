// The control table: the slot ranges, creation and placement, refusing a
// creation outside the window's range, and the redraw entries.
#include <cstring>

#include "app/control_builders.h"
#include "app/control_state.h"
#include "controls_fixture.h"
#include "gfx/text.h"

namespace controls_test {
namespace {

using Table = ControlsTest;

TEST_F(Table, RangesAreBuiltFromTheSizes) {
  // Window 1 (the group panel) takes 255, window 26 (the gravestone) 3.
  std::vector<control_slot_range> expected = {{1, 100},   {101, 100}, {101, 100}, {101, 100}, {101, 101},
                                              {102, 356}, {357, 386}, {387, 416}, {417, 446}, {447, 476},
                                              {477, 536}, {537, 566}, {567, 618}, {619, 658}};
  for (int k = 0; k <= 8; ++k) expected.push_back({659 + 30 * k, 688 + 30 * k});
  expected.push_back({929, 962});
  for (int k = 0; k <= 5; ++k) expected.push_back({963 + 30 * k, 992 + 30 * k});
  for (control_slot_range r : std::initializer_list<control_slot_range>{{1143, 1145},
                                                                        {1146, 1295},
                                                                        {1296, 1299},
                                                                        {1300, 1303},
                                                                        {1304, 1307},
                                                                        {1308, 1317},
                                                                        {1318, 1332},
                                                                        {1333, 1347},
                                                                        {1348, 1367}})
    expected.push_back(r);
  ASSERT_EQ(expected.size(), std::size_t(CONTROL_RANGES));
  for (int i = 0; i < CONTROL_RANGES; ++i) {
    EXPECT_EQ(control_ranges[std::size_t(i)].first, expected[std::size_t(i)].first) << i;
    EXPECT_EQ(control_ranges[std::size_t(i)].end, expected[std::size_t(i)].end) << i;
  }
}

// Placement: each case creates a previous control (a hot area at 100, 50,
// 40 x 30) and then the control under test on the main view (800 x 600).
struct Placed {
  const char* what;
  int type, subtype, x, y, w, h;
  std::uint32_t flags;
  int want_x, want_y, want_w, want_h;
};

TEST_F(Table, PlacementRulesOnTheMainView) {
  const Placed cases[] = {
      {"tab stop, X 0: previous x", 3, 1116, 0, 7, 16, 14, 0x40, 100, 7, 16, 14},
      {"flags 0, X 0 and Y 0 mean 0", 3, 1116, 0, 0, 16, 14, 0, 0, 0, 16, 14},
      {"left of the previous with a gap", 3, 1116, -2, 2, 16, 14, 0x1000, 82, 2, 16, 14},
      {"right of the previous with a gap", 3, 1116, 10, 2, 16, 14, 0x1000, 150, 2, 16, 14},
      {"at the previous x", 3, 1116, 0, 2, 16, 14, 0x1000, 100, 2, 16, 14},
      {"above the previous", 3, 1116, 5, -3, 16, 14, 0x2000, 5, 33, 16, 14},
      {"below the previous", 3, 1116, 5, 4, 16, 14, 0x2000, 5, 84, 16, 14},
      {"anchored bottom right", 1, 1109, -4, -6, 2, 1, 0x1, 800 - 74 - 4, 600 - 32 - 6, 64, 22},
      {"centred", 1, 1109, 9, 9, 3, 1, 0x6, 352, 289, 96, 22},
      {"centred across only", 3, 1116, 9, 40, 20, 10, 0x2, 390, 40, 20, 10},
      {"text button w 3, h 1", 1, 1109, 10, 20, 3, 1, 0, 10, 20, 96, 22},
      {"small button 20 x 20", 1, 1104, 10, 20, 7, 7, 0, 10, 20, 20, 20},
      {"other button subtype: no size", 1, 1113, 10, 20, 7, 7, 0, 10, 20, 0, 0},
      {"hot area: flags do not place", 2, 1, 0, 0, 5, 6, 0x1000, 0, 0, 5, 6},
      {"composite arrow 1: right of previous", 3, 1, 500, 500, 16, 16, 0x8, 140, 50, 16, 16},
      {"composite label: at 0, 0", 5, 0, 500, 500, 0, 0, 0x8, 0, 0, 0, 13},
  };
  for (const Placed& c : cases) {
    install_test_screen();
    ASSERT_EQ(create_hot_area(1, 1, 100, 50, 40, 30, 9999, 0), 1);
    const int slot = create_control(2, c.type, c.subtype, c.x, c.y, c.w, c.h, "", 255, nullptr, 0, c.flags, 0, 0, 0,
                                    0);
    ASSERT_EQ(slot, 2) << c.what;
    const control_record& r = control_table[2];
    EXPECT_EQ(r.x, c.want_x) << c.what;
    EXPECT_EQ(r.y, c.want_y) << c.what;
    EXPECT_EQ(r.w, c.want_w) << c.what;
    EXPECT_EQ(r.h, c.want_h) << c.what;
  }
}

TEST_F(Table, CreatedFieldsTextHotKeyValuesAndCaptionOffset) {
  const char* long_text = "0123456789012345678901234567890123456789ABCDEF";
  ASSERT_EQ(create_control(7, CONTROL_LABEL, 0, 30, 40, 500, 500, "Label", 'x', nullptr, 0, 0, 1, 2, 3, 4), 1);
  const control_record& label = control_table[1];
  EXPECT_EQ(label.w, text_width("Label", 0));
  EXPECT_EQ(label.h, 13);
  EXPECT_EQ(label.value1 + label.value2 + label.value3 + label.value4, 0);  // labels keep no values
  EXPECT_EQ(label.hot_key, UNMATCHED_HOT_KEY);
  EXPECT_EQ(label.owner_kind, OWNER_MAIN_VIEW);
  EXPECT_EQ(label.owner_window, MAIN_VIEW_WINDOW);

  ASSERT_EQ(create_text_button(8, 0, 0, 2, long_text, 'q', 5, 0), 2);
  EXPECT_EQ(std::strlen(control_table[2].text.data()), 39u);
  EXPECT_EQ(std::strncmp(control_table[2].text.data(), long_text, 39), 0);
  EXPECT_EQ(control_table[2].hot_key, UNMATCHED_HOT_KEY);
  EXPECT_EQ(control_table[2].value1, 5);
  ASSERT_EQ(create_hot_area(9, 1, 0, 0, 5, 5, 9999, 0), 3);
  EXPECT_STREQ(control_table[3].text.data(), "");  // only buttons and labels keep a text

  // Width 0: the text's width / 32 + 2 cells.
  ASSERT_EQ(create_text_button(10, 0, 0, 0, "WWWWWWWWWWWWWWWWW", 255, 0, 0), 4);
  EXPECT_EQ(control_table[4].w, (text_width("WWWWWWWWWWWWWWWWW", 0) / 32 + 2) * 32);

  ASSERT_EQ(open_window(3, 40, 40, 300, 200), 1);
  const int in_window = create_hot_area(1, 1, 20, 10, 5, 5, 9999, 0);
  ASSERT_NE(in_window, 0);
  EXPECT_EQ(control_table[std::size_t(in_window)].y, 28);
  EXPECT_EQ(control_table[std::size_t(in_window)].owner_kind, OWNER_WINDOW);
  EXPECT_EQ(control_table[std::size_t(in_window)].owner_window, 3);
  const int beside = create_image_button(2, 0, 10, 16, 14, 1116, nullptr, 0, 255, 0x1000);
  EXPECT_EQ(control_table[std::size_t(beside)].y, 10);  // placed from the previous: no offset
  // A two-way slider's values are raised to 0 and kept on the surface.
  const int slider = create_slider_2d(3, 10, 10, 30, 40, nullptr, 0, 0, 3, -5, 50, 100);
  EXPECT_EQ(control_table[std::size_t(slider)].value2, 0);
  EXPECT_EQ(control_table[std::size_t(slider)].value4, 105);
  const int tall = create_slider_2d(4, 10, 10, 30, 40, nullptr, 0, 0, -8, -5, 900, 900);
  EXPECT_EQ(control_table[std::size_t(tall)].value1, 0);
  EXPECT_EQ(control_table[std::size_t(tall)].value3, surface_width(3) - 30);
  EXPECT_EQ(control_table[std::size_t(tall)].value4, surface_height(3) - 40);
}

TEST_F(Table, CreationOutsideTheRangeIsRefusedAndWritesNothing) {
  // The main view holds 99 controls; the 100th falls on its end slot.
  for (int i = 1; i <= 99; ++i) ASSERT_EQ(create_hot_area(i, 1, i, 0, 2, 2, 9999, 0), i);
  EXPECT_EQ(create_hot_area(100, 1, 0, 0, 2, 2, 9999, 0), 0);
  EXPECT_EQ(control_table[100].user_id, EMPTY_USER_ID);
  EXPECT_EQ(control_table[101].user_id, EMPTY_USER_ID);
  EXPECT_EQ(next_control_slot, 100);

  // Window 0 has no usable slot: its close button was refused at start-up.
  EXPECT_TRUE(window_exists(0));
  EXPECT_EQ(control_table[101].user_id, EMPTY_USER_ID);
  EXPECT_EQ(control_table[102].user_id, EMPTY_USER_ID);

  // Window 26 has two: the close button and its OK; a third is refused.
  ASSERT_EQ(open_window(27, 300, 300, 200, 100), 1);
  const std::uint32_t first27 = control_ranges[31].first;
  EXPECT_EQ(control_table[first27].user_id, CLOSE_BUTTON_ID);
  ASSERT_EQ(open_window(26, 300, 20, 200, 100), 1);
  const std::uint32_t first26 = control_ranges[30].first;
  EXPECT_EQ(control_table[first26].user_id, CLOSE_BUTTON_ID);
  EXPECT_EQ(create_text_button(50, 10, 60, 2, "OK", 'o', 0, 0), int(first26 + 1));
  EXPECT_EQ(create_text_button(51, 10, 90, 2, "OK", 'o', 0, 0), 0);
  EXPECT_EQ(control_table[first27].user_id, CLOSE_BUTTON_ID);  // the next range untouched

  // A counter left in a window's range does not write there for the main view.
  new_control_window = MAIN_VIEW_WINDOW;
  current_owner_kind = OWNER_MAIN_VIEW;
  ASSERT_EQ(open_window(3, 40, 40, 300, 200), 1);
  const int before = next_control_slot;
  new_control_window = MAIN_VIEW_WINDOW;
  current_owner_kind = OWNER_MAIN_VIEW;
  EXPECT_EQ(create_hot_area(5, 1, 0, 0, 2, 2, 9999, 0), 0);
  EXPECT_EQ(control_table[std::size_t(before)].user_id, EMPTY_USER_ID);
  // A window id that names nothing.
  new_control_window = 77;
  EXPECT_EQ(create_hot_area(5, 1, 0, 0, 2, 2, 9999, 0), 0);
}

TEST_F(Table, ResetEmptiesUpToButNotTheEndSlot) {
  control_table[100].user_id = 4242;  // a mark on the main view's end slot
  ASSERT_EQ(create_hot_area(1, 1, 0, 0, 2, 2, 9999, 0), 1);
  hovered_control = 1;
  EXPECT_EQ(reset_controls(1, 100), 1);
  EXPECT_EQ(control_table[1].user_id, EMPTY_USER_ID);
  EXPECT_EQ(control_table[1].owner_kind, OWNER_NONE);
  EXPECT_EQ(control_table[1].state, STATE_NORMAL);
  EXPECT_EQ(control_table[100].user_id, 4242);
  EXPECT_EQ(hovered_control, 0);
  control_table[100] = control_record{};
}

TEST_F(Table, RedrawStopsAtTheFirstEmptySlotAndAMissingIdRedrawsTheRange) {
  ASSERT_EQ(create_text_button(1, 10, 10, 2, "", 255, 0, 0), 1);
  ASSERT_EQ(create_text_button(2, 10, 40, 2, "", 255, 0, 0), 2);
  ASSERT_EQ(create_text_button(3, 10, 70, 2, "", 255, 0, 0), 3);
  control_table[2].user_id = EMPTY_USER_ID;  // a hole: slot 3 follows it
  auto clear = [] {
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) back_buffer[std::size_t(y * surface_pitch + x)] = 0x7777;
  };
  clear();
  redraw_control(0, 4);
  EXPECT_EQ(view_pixel(10, 10), 13);  // tile 3: normal left end
  EXPECT_EQ(view_pixel(10, 70), 0x7777);
  clear();
  redraw_control_by_id(100, 4711, 4);
  EXPECT_EQ(view_pixel(10, 10), 13);
  clear();
  control_table[1].state = STATE_HIDDEN;
  redraw_control(1, 4);
  redraw_control(3, 4);
  EXPECT_EQ(view_pixel(10, 10), 0x7777);  // hidden: left alone
  EXPECT_EQ(view_pixel(10, 70), 13);      // one slot is drawn whatever the holes
  // Slots outside the table change nothing.
  redraw_control(-3, 1);
  redraw_control(CONTROL_SLOTS, 1);
  redraw_control(1 << 30, 1);
}

}  // namespace
}  // namespace controls_test
