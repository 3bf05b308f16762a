// Edit fields: the filters, overwrite and insert, Escape and Enter, the
// length and width limits, the caller's buffer, and drawing while typing.
#include <array>
#include <cstring>
#include <vector>

#include "app/memory_blocks.h"
#include "glyph_ink.h"
#include "widgets_fixture.h"

namespace widgets_test {
namespace {

using namespace plat;
using Edit = WidgetsTest;

constexpr int FIELD_ID = 40;

// A field on the main view at (100, 100), begun by a click on it.
int begin_field(int subtype, char* buffer, int size, int max_length, int width = 300) {
  const int slot = create_edit_field(FIELD_ID, subtype, 100, 100, width, 20, max_length, 0, buffer, size, 0, 5, 2, 0);
  if (slot == 0) return 0;
  WidgetsTest::click(110, 110);
  return slot;
}

TEST_F(Edit, EachFilterTakesItsKeys) {
  struct Case {
    const char* what;
    int subtype;
    std::vector<int> keys;
    const char* want;
  };
  const Case cases[] = {
      {"digits: keypad digits with Num Lock, and Space; no letters",
       EDIT_DIGITS,
       {'1', VK_NUMPAD0 + 2, 'A', VK_SPACE, '3', VK_OEM_PERIOD},
       "12 3"},
      {"letters, lower case without Shift or Caps Lock",
       EDIT_LETTERS,
       {'A', 'B', '1', VK_NUMPAD0 + 1, VK_SPACE, 'C'},
       "ab c"},
      {"letters or digits", EDIT_LETTERS_DIGITS, {'A', '1', VK_NUMPAD0 + 5, VK_OEM_PERIOD, 'Z'}, "a15z"},
      {"any key", EDIT_ANY, {'Q', '7', VK_SPACE, VK_NUMPAD0 + 9}, "q7 9"},
  };
  lock_keys(true, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    std::array<char, 32> buffer{};
    const int slot = begin_field(c.subtype, buffer.data(), int(buffer.size()), 20);
    ASSERT_NE(slot, 0);
    EXPECT_EQ(active_edit_field, slot);
    for (int k : c.keys) key(main_view_window, k);
    EXPECT_STREQ(edit_buffer.data(), c.want);
    key(main_view_window, VK_RETURN);
    EXPECT_STREQ(buffer.data(), c.want);
    EXPECT_EQ(active_edit_field, 0);
    EXPECT_EQ(control_table[std::size_t(slot)].state, STATE_PRESSED);
    EXPECT_EQ(events().back(), (Event{'m', slot, FIELD_ID, 2}));
  }
}

TEST_F(Edit, CapsLockAndKeypadWithoutNumLock) {
  lock_keys(false, true);
  std::array<char, 32> buffer{};
  begin_field(EDIT_ANY, buffer.data(), int(buffer.size()), 20);
  keys(main_view_window, {'A', VK_NUMPAD0 + 1});
  // Caps Lock keeps letters upper case; a keypad key without Num Lock is no digit.
  EXPECT_EQ(edit_buffer[0], 'A');
  EXPECT_NE(edit_buffer[1], '1');
  lock_keys(true, false);
}

TEST_F(Edit, OverwriteKeepsTheLengthInsertAddsAndTheFirstCharacterReplaces) {
  ASSERT_FALSE(insert_on());
  std::array<char, 32> buffer{};
  std::strcpy(buffer.data(), "abcd");
  const int slot = begin_field(EDIT_ANY, buffer.data(), int(buffer.size()), 20);
  EXPECT_STREQ(edit_buffer.data(), "abcd");
  EXPECT_EQ(edit_caret, 4);
  // Keys that move the caret first keep the text.
  keys(main_view_window, {VK_HOME, VK_RIGHT, 'X', 'Y'});
  EXPECT_STREQ(edit_buffer.data(), "axyd");
  EXPECT_EQ(edit_length, 4);
  keys(main_view_window, {VK_END, 'Z'});
  EXPECT_STREQ(edit_buffer.data(), "axydz");
  toggle_insert();
  ASSERT_TRUE(insert_on());
  keys(main_view_window, {VK_HOME, 'Q', VK_RIGHT, VK_DELETE, VK_END, VK_BACK});
  EXPECT_STREQ(edit_buffer.data(), "qayd");
  toggle_insert();
  key(main_view_window, VK_RETURN);
  EXPECT_STREQ(buffer.data(), "qayd");

  // Begun again, the first character typed replaces the whole text.
  click(110, 110);
  ASSERT_EQ(active_edit_field, slot);
  type("w");
  EXPECT_STREQ(edit_buffer.data(), "w");
  key(main_view_window, VK_RETURN);
  EXPECT_STREQ(buffer.data(), "w");
}

TEST_F(Edit, EscapeThenEnterEmptiesTheCallersText) {
  std::array<char, 8> buffer{};
  std::strcpy(buffer.data(), "abc");
  const int slot = begin_field(EDIT_ANY, buffer.data(), int(buffer.size()), 7);
  events().clear();
  key_down(main_view_window, VK_ESCAPE);
  EXPECT_STREQ(edit_buffer.data(), "");
  EXPECT_EQ(edit_cleared, 1);
  EXPECT_STREQ(buffer.data(), "abc");  // nothing committed yet
  key_down(main_view_window, VK_RETURN);
  EXPECT_EQ(buffer, (std::array<char, 8>{}));
  EXPECT_EQ(edit_cleared, 0);
  EXPECT_EQ(events(), (std::vector<Event>{{'m', slot, FIELD_ID, 2}}));
}

TEST_F(Edit, LengthAndWidthLimitsAndTheCallersBufferSize) {
  // Asked for 255 characters: the field stops at 99.
  std::vector<char> big(300, 0);
  begin_field(EDIT_ANY, big.data(), int(big.size()), 255, 790);
  for (int i = 0; i < 120; ++i) type("i");
  EXPECT_EQ(edit_length, 99);
  key(main_view_window, VK_RETURN);
  EXPECT_EQ(std::strlen(big.data()), 99u);

  // A 3-character field over 4 bytes, asked for more, never writes past them.
  start();
  struct Guarded {
    char text[4];
    char after[8];
  } g{};
  std::memset(g.after, '#', sizeof g.after);
  const int slot = begin_field(EDIT_DIGITS, g.text, int(sizeof g.text), 20);
  EXPECT_EQ(edit_field_limit(slot), 3);
  type("12345");
  key(main_view_window, VK_RETURN);
  EXPECT_STREQ(g.text, "123");
  for (char c : g.after) EXPECT_EQ(c, '#');

  // A character wider than the room left (field width - 15) is refused: 'm'
  // is 10 pixels wide, the field 40.
  start();
  std::array<char, 16> narrow{};
  begin_field(EDIT_ANY, narrow.data(), int(narrow.size()), 15, 40);
  type("mmm");
  EXPECT_STREQ(edit_buffer.data(), "mm");
}

TEST_F(Edit, CreationKeepsOrEmptiesTheStoredText) {
  struct Case {
    int subtype;
    const char* stored;
    const char* kept;
  };
  const Case cases[] = {
      {EDIT_DIGITS, "12a", ""},   {EDIT_DIGITS, "12", "12"},           {EDIT_LETTERS, "ab1", ""},
      {EDIT_LETTERS, "ab", "ab"}, {EDIT_LETTERS_DIGITS, "a1.", "a1."}, {EDIT_ANY, "x-1", "x-1"},
  };
  for (const Case& c : cases) {
    start();
    std::array<char, 8> buffer{};
    std::strcpy(buffer.data(), c.stored);
    ASSERT_NE(create_edit_field(FIELD_ID, c.subtype, 100, 100, 200, 20, 7, 0, buffer.data(), 8, 0, 5, 2, 0), 0);
    EXPECT_STREQ(buffer.data(), c.kept) << c.stored;
  }
}

TEST_F(Edit, StoredTextIsCutToTheField) {
  // Longer than the field takes: shown and committed cut.
  std::array<char, 40> long_text{};
  std::memset(long_text.data(), 'k', 30);
  begin_field(EDIT_ANY, long_text.data(), int(long_text.size()), 10);
  EXPECT_EQ(edit_length, 10);
  key(main_view_window, VK_RETURN);
  EXPECT_EQ(std::strlen(long_text.data()), 10u);

  // A buffer without a terminator is never read past its size.
  start();
  char unterminated[6];
  std::memcpy(unterminated, "abcdef", 6);
  begin_field(EDIT_ANY, unterminated, int(sizeof unterminated), 20);
  EXPECT_STREQ(edit_buffer.data(), "abcde");
  key(main_view_window, VK_RETURN);
  EXPECT_STREQ(unterminated, "abcde");
}

TEST_F(Edit, RedrawingWhileTypingKeepsTheTypedText) {
  std::array<char, 16> a{}, b{};
  std::strcpy(b.data(), "other");
  const int first = begin_field(EDIT_ANY, a.data(), int(a.size()), 15);
  const int second = create_edit_field(41, EDIT_ANY, 100, 200, 300, 20, 15, 0, b.data(), int(b.size()), 0, 5, 2, 0);
  ASSERT_EQ(active_edit_field, first);
  type("abc");
  // The screen is drawn again: both fields show their text.
  redraw_main_view(1);
  redraw_control(second, 1);
  EXPECT_STREQ(edit_buffer.data(), "abc");
  type("d");
  key(main_view_window, VK_RETURN);
  EXPECT_STREQ(a.data(), "abcd");
  EXPECT_STREQ(b.data(), "other");
}

TEST_F(Edit, APressElsewhereCommitsAPressOnTheFieldStops) {
  std::array<char, 16> buffer{};
  std::strcpy(buffer.data(), "old");
  const int slot = begin_field(EDIT_ANY, buffer.data(), int(buffer.size()), 15);
  ASSERT_EQ(create_text_button(7, 100, 300, 3, "OK", 'o', 0, 0), slot + 1);
  type("new");
  click(110, 310);  // the button: the typing is committed
  EXPECT_STREQ(buffer.data(), "new");
  EXPECT_EQ(active_edit_field, 0);
  EXPECT_EQ(event_count(2), 2);  // the field's commit and the button

  click(110, 110);
  ASSERT_EQ(active_edit_field, slot);
  type("xyz");
  send(main_view_window, MSG_LBUTTONDOWN, 110, 110, MK_LBUTTON);  // on the field itself: dropped
  EXPECT_EQ(active_edit_field, 0);
  EXPECT_STREQ(buffer.data(), "new");
  EXPECT_STREQ(edit_buffer.data(), "new");
}

TEST_F(Edit, AFieldOfAFloatingWindowTakesItsWindowsKeys) {
  ASSERT_EQ(open_window(3, 300, 100, 300, 120), 1);
  std::array<char, 12> buffer{};
  const int slot = create_edit_field(FIELD_ID, EDIT_DIGITS, 20, 30, 200, 20, 11, 0, buffer.data(), int(buffer.size()),
                                     0, 5, 2, 0);
  ASSERT_NE(slot, 0);
  ASSERT_TRUE(redraw_floating_window(3, 0));
  const int y = control_table[std::size_t(slot)].y + 5;  // window messages count the caption in
  send(window_handle(3), MSG_MOUSEMOVE, 30, y, 0);
  send(window_handle(3), MSG_LBUTTONDOWN, 30, y, MK_LBUTTON);
  send(window_handle(3), MSG_LBUTTONUP, 30, y, 0);
  ASSERT_EQ(active_edit_field, slot);
  keys(window_handle(3), {'4', '2', 'X', VK_RETURN});
  EXPECT_STREQ(buffer.data(), "42");
  EXPECT_EQ(events().back(), (Event{'w', slot, FIELD_ID, 2}));
  EXPECT_TRUE(inputs().empty());  // the keys went to the field, their releases nowhere
  EXPECT_EQ(in_window_context, 0);
}

TEST_F(Edit, TypedTextAndCaretAreDrawn) {
  std::array<char, 16> buffer{};
  begin_field(EDIT_ANY, buffer.data(), int(buffer.size()), 15);
  // The caret bar at the text's end, under the text line (y 100 + 2 + 13).
  EXPECT_EQ(controls_test::view_pixel(105, 115), colour_table[47]);
  type("ab");
  const int caret_x = 105 + glyph_width('a', 0) + glyph_width('b', 0);
  EXPECT_EQ(controls_test::view_pixel(caret_x, 115), colour_table[47]);
  // The first glyph in the generated font's colour.
  const glyph_ink a = first_glyph_ink(font16_glyphs, 'a');
  EXPECT_EQ(controls_test::view_pixel(105 + a.x, 102 + a.y), colour_table[245]);
}

}  // namespace
}  // namespace widgets_test
