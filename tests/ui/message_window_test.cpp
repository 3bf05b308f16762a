// The message window's kinds (title, size, buttons, whether the map stays
// clickable), its opening and replacing, and the modal quit question.
#include <algorithm>

#include "messages_fixture.h"
#include "platform/faults.h"
#include "platform/window.h"
#include "sound/movies.h"

namespace {

// One row of the table below: what a kind must show once its window is open. Height leaves out the
// caption, and map_blocked is the value map_input_blocked must hold afterwards.
struct kind_case {
  int kind;
  int title;  // string id; 0: message_title
  int height;
  std::vector<int> buttons;  // right to left
  // Id of the button carrying the default flag. It need not be the rightmost: kind 6 lists 2 then
  // 4, and 4 is the default.
  int default_id;
  int map_blocked;
};

TEST_F(MessageWindow, EveryKindsTitleSizeAndButtons) {
  const std::vector<int> ok{1}, yes_no{12, 13};
  // Kind 25 has no row because it runs its own loop and its window is gone when the call returns,
  // so the checks on an open window could not apply.
  const kind_case cases[] = {
      {0, 20492, 200, ok, 1, 1},
      {1, 20492, 200, {1, 2}, 1, 1},
      {2, 20493, 200, {1, 2, 9}, 1, 1},
      {3, 20496, 160, {1, 3}, 1, 1},
      {4, 20492, 160, ok, 1, 1},
      {5, 20500, 168, ok, 1, 1},
      {6, 20498, 160, {2, 4}, 4, 1},
      {7, 20499, 160, {6, 5, 3}, 6, 1},
      {8, 20492, 160, ok, 1, 1},
      {9, 20500, 104, ok, 1, 0},
      {10, 0, 104, ok, 1, 0},
      {11, 20502, 104, yes_no, 12, 1},
      {12, 20502, 104, yes_no, 12, 1},
      {13, 20491, 168, ok, 1, 1},
      {14, 20494, 200, ok, 1, 1},
      {15, 20494, 200, ok, 1, 1},
      {16, 20505, 104, ok, 1, 1},
      {17, 20503, 104, ok, 1, 1},
      {18, 20150, 104, yes_no, 12, 1},
      {19, 20504, 168, ok, 1, 1},
      {20, 20036, 104, yes_no, 12, 1},
      {21, 20487, 176, ok, 1, 1},
      {22, 20441, 104, yes_no, 12, 1},
      {23, 20441, 104, ok, 1, 1},
      {24, 20500, 168, ok, 1, 1},
      {26, 20485, 168, ok, 1, 1},
      {27, 20329, 168, yes_no, 12, 1},
      {28, 20483, 168, yes_no, 12, 1},
      {29, 20150, 168, yes_no, 12, 1},
      {30, 0, 168, ok, 1, 0},
      {31, 20503, 104, ok, 1, 1},
      {32, 20503, 104, ok, 1, 1},
      {33, 21277, 168, ok, 1, 1},
      {35, 20503, 104, ok, 1, 1},
      {36, 21700, 168, ok, 1, 1},
      {37, 20228, 104, ok, 1, 1},
      {38, 21944, 168, yes_no, 12, 1},
      {39, 0, 104, yes_no, 12, 0},
      {40, 0, 104, ok, 1, 0},
      {41, 20228, 104, ok, 1, 1},
      {42, 21277, 104, ok, 1, 1},
      {43, 20697, 168, yes_no, 12, 1},
      {600, 21034, 168, yes_no, 12, 1},
      // Kinds without a row of their own are help texts.
      {-1, 20500, 168, ok, 1, 1},
      {34, 20500, 168, ok, 1, 1},
      {601, 20500, 168, ok, 1, 1},
      {INT_MAX, 20500, 168, ok, 1, 1},
      {INT_MIN, 20500, 168, ok, 1, 1},
  };
  // Rows with title 0 take their caption from here, so it must be set before the loop.
  set_message_title("Un titre");
  set_message_text("Un texte.");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // 7 is neither of the expected values, so the flag check passes only if the call wrote it, for
    // the kinds that expect 0 as well.
    map_input_blocked = 7;
    // No window is closed between rows, so each call after the first replaces the one before.
    // Asking for the kind already open returns 0, so neighbouring rows must differ in kind.
    ASSERT_EQ(show_message_box(c.kind), 1);
    ASSERT_TRUE(window_exists(message_window_id));
    EXPECT_EQ(current_message_kind, c.kind);
    // A caption keeps at most 49 characters, so a longer resource string is compared by its start.
    EXPECT_EQ(caption(), c.title != 0 ? text_of(c.title).substr(0, 49) : "Un titre");
    EXPECT_EQ(surface_width(message_window_id), 400);
    // For kind 10 the surface is 104 + caption_height rows, while message_box_height gives the
    // bare 104.
    EXPECT_EQ(surface_height(message_window_id), c.height + caption_height);
    EXPECT_EQ(message_box_height(c.kind), c.height);
    EXPECT_EQ(buttons_right_to_left(), c.buttons);
    EXPECT_EQ(default_button(), c.default_id);
    EXPECT_EQ(map_input_blocked, c.map_blocked);
    EXPECT_EQ(custom_cursor_set, 0);
  }
  // The last row left the flag at 1, so the 0 below comes from the closing step.
  close_message();
  EXPECT_EQ(map_input_blocked, 0);
}

TEST_F(MessageWindow, ButtonsSitAtTheCornerAndLeftOfEachOther) {
  ASSERT_EQ(show_message_box(18), 1);
  const control_record& yes = control_at(find_control(message_window_id, 12));
  const control_record& no = control_at(find_control(message_window_id, 13));
  // Ten pixels separate neighbours: were yes at x 340 and no 40 wide, no would have to start at
  // 290.
  EXPECT_EQ(no.x + no.w + 10, yes.x);
  EXPECT_EQ(no.y, yes.y);
  EXPECT_GT(yes.x + yes.w, 400 - 40);                   // at the right edge
  EXPECT_GT(yes.y + yes.h, 104 + caption_height - 30);  // at the bottom
  ASSERT_EQ(show_message_box(6), 1);
  // Controls are looked up afresh because the new kind has replaced the window that yes and no
  // belonged to.
  const control_record& cancel = control_at(find_control(message_window_id, 2));
  const control_record& remove = control_at(find_control(message_window_id, 4));
  EXPECT_EQ(remove.x + remove.w + 10, cancel.x);
}

TEST_F(MessageWindow, OpeningAgainReplacingAndWhereItOpens) {
  set_message_text("Premier.");
  ASSERT_EQ(show_message_box(10), 1);
  const plat::Hwnd first = window_handle(message_window_id);
  // The same kind again: nothing new.
  EXPECT_EQ(show_message_box(10), 0);
  // An unchanged handle and an empty log together show the window was neither rebuilt nor closed,
  // since closing adds a log entry.
  EXPECT_EQ(window_handle(message_window_id), first);
  EXPECT_TRUE(plat::headless_box_log().empty());
  // Another kind replaces it: the old one ran its closing step and is logged.
  ASSERT_EQ(show_message_box(13), 1);
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(last_logged().caption, std::string(message_title));
  // Closing clears this flag, so the old window's closing step has to run before the new kind sets
  // it; the other order would leave 0.
  EXPECT_EQ(map_input_blocked, 1);
  EXPECT_EQ(current_message_kind, 13);
  // Centred on the frame; kind 9 low on the left of the main view.
  plat::Rect r{}, frame{}, view{};
  ASSERT_TRUE(plat::get_window_rect(window_handle(message_window_id), &r));
  ASSERT_TRUE(plat::get_window_rect(frame_window, &frame));
  // Each sum is twice a centre, so a difference of 2 allows the window to be one pixel off, as
  // rounding may cause.
  EXPECT_LE(std::abs((r.left + r.right) - (frame.left + frame.right)), 2);
  ASSERT_EQ(show_message_box(9), 1);
  ASSERT_TRUE(plat::get_window_rect(window_handle(message_window_id), &r));
  ASSERT_TRUE(plat::get_window_rect(main_view_window, &view));
  // Window rectangles are in screen coordinates; subtracting the parent's client origin gives the
  // position inside the parent.
  plat::Point origin{0, 0};
  plat::Hwnd parent = plat::get_parent(window_handle(message_window_id));
  plat::client_to_screen(parent, &origin);
  EXPECT_EQ(r.left - origin.x, 100);
  EXPECT_EQ(r.top - origin.y, view.bottom - 140);
  close_message();
  // Closed, the same kind opens again.
  EXPECT_EQ(show_message_box(9), 1);
}

// The box log holds each text once however often the window is drawn, its
// line breaks as blanks.
TEST_F(MessageWindow, ARepaintedTextIsLoggedOnce) {
  set_message_title("Titre");
  // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
  // the next letter is an e.
  set_message_text(
      "Le nom n'a pas pu \xEAtre lu :~la partie n'est pas enregistr\xE9"
      "e.");
  ASSERT_EQ(show_message_box(10), 1);
  // Draws the open window once more before closing; if each drawing added its words, the logged
  // text would hold them twice.
  redraw_floating_window(message_window_id, 0);
  close_message();
  EXPECT_EQ(last_logged().text,
            "Le nom n'a pas pu \xEAtre lu : la partie n'est pas enregistr\xE9"
            "e.");
}

// The answer is queued before each call because show_message_box(25) returns only when the
// question has ended. No close_message is needed afterwards.
TEST_F(MessageWindow, TheQuitQuestionIsAnsweredInItsOwnLoop) {
  // "Oui"
  plat::headless_answer_box(plat::ID_YES);
  EXPECT_NE(show_message_box(25), 0);
  EXPECT_EQ(quit_answer, 1);
  EXPECT_FALSE(window_exists(message_window_id));
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(last_logged().caption, text_of(20330));
  EXPECT_EQ(last_logged().answer, plat::ID_YES);
  // "Non"
  plat::headless_answer_box(plat::ID_NO);
  show_message_box(25);
  EXPECT_EQ(quit_answer, 0);
  EXPECT_EQ(last_logged().answer, plat::ID_NO);
  EXPECT_EQ(map_input_blocked, 0);
  // During a movie nothing opens and the answer stays.
  quit_answer = 1;
  current_movie = 1;
  EXPECT_EQ(show_message_box(25), 0);
  current_movie = 0;
  EXPECT_EQ(quit_answer, 1);
  EXPECT_FALSE(window_exists(message_window_id));
}

// Kind 13 is opened and closed first so that the remembered kind has a known value, different from
// the kind that fails.
TEST_F(MessageWindow, AFailedWindowKeepsTheKindAndDisablesNothing) {
  ASSERT_EQ(show_message_box(13), 1);
  close_message();
  // The window layer refuses a new surface.
  plat::fault_set(plat::Fault::create_window, 0);
  EXPECT_EQ(show_message_box(10), 0);
  plat::fault_clear_all();
  // A failed opening must not record its kind: 10 here would mean it was stored although no window
  // came up.
  EXPECT_EQ(current_message_kind, 13);
  EXPECT_FALSE(window_exists(message_window_id));
  EXPECT_EQ(map_input_blocked, 0);
}

}  // namespace
