// Mouse routing: sequences of mouse messages on the main view and on a
// floating window, and the control events they give.
#include <functional>

#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/interface_images.h"
#include "controls_fixture.h"

namespace controls_test {
namespace {

using Routing = ControlsTest;
using namespace plat;

// One mouse message: m move, M move with the left button held, d / u left
// press and release, D the second press of a double click, r / R right press
// and release. As on the desktop, a
// press or release elsewhere than the last move comes after a move there.
struct Step {
  // One of the letters above; play() sends nothing for a letter it does not know.
  char kind;
  int x, y;
};

// Turns the steps into window messages. The pointer globals tell it where the last move went, so a
// test that wants a move before its first press sets them to another place beforehand.
void play(Hwnd hwnd, const std::vector<Step>& steps) {
  // The button state carried by the moves that play() adds itself, so that a move before a release
  // still shows the button down.
  WParam held = 0;
  for (const Step& s : steps) {
    if ((s.kind == 'd' || s.kind == 'D' || s.kind == 'u' || s.kind == 'r' || s.kind == 'R') &&
        (s.x != mouse_x || s.y != mouse_y))
      ControlsTest::send(hwnd, MSG_MOUSEMOVE, s.x, s.y, held);
    // Updated after the added move, which must carry the state from before this press or release.
    if (s.kind == 'd' || s.kind == 'D') held = MK_LBUTTON;
    if (s.kind == 'r') held = MK_RBUTTON;
    if (s.kind == 'u' || s.kind == 'R') held = 0;
    switch (s.kind) {
      case 'm': ControlsTest::send(hwnd, MSG_MOUSEMOVE, s.x, s.y, 0); break;
      case 'M': ControlsTest::send(hwnd, MSG_MOUSEMOVE, s.x, s.y, MK_LBUTTON); break;
      case 'd': ControlsTest::send(hwnd, MSG_LBUTTONDOWN, s.x, s.y, MK_LBUTTON); break;
      case 'D': ControlsTest::send(hwnd, MSG_LBUTTONDBLCLK, s.x, s.y, MK_LBUTTON); break;
      case 'u': ControlsTest::send(hwnd, MSG_LBUTTONUP, s.x, s.y, 0); break;
      case 'r': ControlsTest::send(hwnd, MSG_RBUTTONDOWN, s.x, s.y, MK_RBUTTON); break;
      case 'R': ControlsTest::send(hwnd, MSG_RBUTTONUP, s.x, s.y, 0); break;
      default: break;
    }
  }
}

// Shared picture data, large enough for eight pictures of 20 x 20. It is static, so the controls
// can refer to it for as long as they exist.
std::uint8_t strip[8 * 20 * 20] = {};

struct Sequence {
  // Printed when a check fails, to tell which sequence it was.
  const char* what;
  std::function<void()> controls;  // created on the test screen, slots from 1
  std::vector<Step> steps;
  // Each event gives the surface ('m' for the main view, 'w' for a window), the slot, the
  // control's id and the event number.
  std::vector<Event> want;
};

// Runs each sequence on a fresh screen and compares the complete list of events, so an extra event
// fails as surely as a missing or misplaced one.
TEST_F(Routing, SequencesOnTheMainView) {
  const auto hot = [](std::uint32_t flags = 0) { create_hot_area(21, 1, 100, 100, 50, 50, 9999, flags); };
  const auto picture = [](std::uint32_t flags = 0) {
    create_image_button(31, 100, 100, 20, 20, SUBTYPE_PLAIN_PICTURE, strip, 0, 255, flags);
  };
  // For hot areas the numbers are 1 enter, 2 leave, 3 left press, 6 left release inside, 4 right
  // press and 5 right release. Buttons give 2 for a left click and 1 for a right click. The same
  // number thus means different things for different controls.
  const Sequence cases[] = {
      {"hot area released inside",
       [&] { hot(); },
       {{'d', 110, 110}, {'u', 112, 112}},
       {{'m', 1, 21, 1}, {'m', 1, 21, 3}, {'m', 1, 21, 6}}},
      {"hot area released outside",
       [&] { hot(); },
       {{'d', 110, 110}, {'M', 300, 300}, {'u', 300, 300}},
       {{'m', 1, 21, 1}, {'m', 1, 21, 3}, {'m', 1, 21, 2}}},
      {"hot area entered and left",
       [&] { hot(); },
       {{'m', 110, 110}, {'m', 10, 10}},
       {{'m', 1, 21, 1}, {'m', 1, 21, 2}}},
      {"hot area ignoring enter and leave", [&] { hot(0x2); }, {{'m', 110, 110}, {'m', 10, 10}}, {}},
      {"adjacent hot areas",
       [] {
         // Crossing from one area to the next must report the leave of the first before the enter
         // of the second.
         create_hot_area(21, 1, 100, 100, 50, 50, 9999, 0);
         create_hot_area(22, 1, 151, 100, 50, 50, 9999, 0);
       },
       {{'m', 110, 110}, {'m', 160, 110}},
       {{'m', 1, 21, 1}, {'m', 1, 21, 2}, {'m', 2, 22, 1}}},
      {"button pressed, moved out and released",
       [] { create_text_button(41, 100, 100, 2, "", 255, 0, 0); },
       {{'d', 110, 110}, {'M', 300, 300}, {'u', 300, 300}},
       {}},
      {"button left and entered again",
       [] { create_text_button(41, 100, 100, 2, "", 255, 0, 0); },
       {{'d', 110, 110}, {'M', 300, 300}, {'M', 110, 110}, {'u', 110, 110}},
       {{'m', 1, 41, 2}}},
      {"right click without the right-button flag", [&] { picture(); }, {{'r', 110, 110}, {'R', 110, 110}}, {}},
      {"right click on a picture button",
       [&] { picture(ACCEPTS_RIGHT_BUTTON); },
       {{'r', 110, 110}, {'R', 110, 110}},
       {{'m', 1, 31, 1}}},
      {"right click on a hot area",
       [&] { hot(ACCEPTS_RIGHT_BUTTON); },
       {{'r', 110, 110}, {'R', 110, 110}},
       {{'m', 1, 21, 1}, {'m', 1, 21, 4}, {'m', 1, 21, 5}}},
      {"right click on a quiet hot area",
       [&] { hot(ACCEPTS_RIGHT_BUTTON | 0x4); },
       {{'r', 110, 110}, {'R', 110, 110}},
       {{'m', 1, 21, 1}}},
      {"move events of a button",
       [&] { picture(0x80); },
       {{'m', 110, 110}, {'m', 111, 111}},
       {{'m', 1, 31, 5}, {'m', 1, 31, 5}}},
      {"hover notices: 3, then 4 and 3, then nothing",
       [&] { picture(0x10); },
       {{'m', 110, 110}, {'m', 111, 111}, {'m', 10, 10}},
       {{'m', 1, 31, 3}, {'m', 1, 31, 4}, {'m', 1, 31, 3}}},
      {"a hot area stays hovered over a slider",
       [] {
         create_hot_area(21, 1, 100, 100, 50, 50, 9999, 0);
         create_slider_2d(22, 160, 100, 20, 20, strip, 0, 0x1, 0, 0, 700, 500);
         create_control_plain(23, CONTROL_SCROLL_AREA, 1, 200, 100, 20, 20, "", 255, nullptr, 0, 0);
       },
       {{'m', 110, 110}, {'m', 165, 105}, {'m', 300, 300}},
       {{'m', 1, 21, 1}, {'m', 1, 21, 2}}},
      {"radio group",
       [] {
         // Both buttons share group 7. The second is clicked twice but gives one event, since a
         // radio button that is already down stays down silently.
         create_radio_button(51, 100, 100, 2, "", 255, 0, 7, 0);
         create_radio_button(52, 100, 130, 2, "", 255, 0, 7, 0);
       },
       {{'d', 110, 110}, {'u', 110, 110}, {'d', 110, 140}, {'u', 110, 140}, {'d', 110, 140}, {'u', 110, 140}},
       {{'m', 1, 51, 2}, {'m', 2, 52, 2}}},
      {"check picture button: down, then up again",
       [] { create_image_check(61, 100, 100, 20, 20, strip, 0, 255, 0); },
       {{'d', 110, 110}, {'u', 110, 110}, {'d', 110, 110}, {'u', 110, 110}},
       {{'m', 1, 61, 2}, {'m', 1, 61, 2}}},
      {"a double click on a button is two clicks",
       [] { create_text_button(41, 100, 100, 2, "", 255, 0, 0); },
       {{'d', 110, 110}, {'u', 110, 110}, {'D', 110, 110}, {'u', 110, 110}},
       {{'m', 1, 41, 2}, {'m', 1, 41, 2}}},
      {"a double click on a picture button is two clicks",
       [&] { picture(); },
       {{'d', 110, 110}, {'u', 110, 110}, {'D', 110, 110}, {'u', 110, 110}},
       {{'m', 1, 31, 2}, {'m', 1, 31, 2}}},
      {"a check button double-clicked goes down and up again",
       [] { create_image_check(61, 100, 100, 20, 20, strip, 0, 255, 0); },
       {{'d', 110, 110}, {'u', 110, 110}, {'D', 110, 110}, {'u', 110, 110}},
       {{'m', 1, 61, 2}, {'m', 1, 61, 2}}},
      {"a double click on a hot area without double clicks is one click",
       [&] { hot(); },
       {{'d', 110, 110}, {'u', 110, 110}, {'D', 110, 110}, {'u', 110, 110}},
       {{'m', 1, 21, 1}, {'m', 1, 21, 3}, {'m', 1, 21, 6}}},
      {"a list arrow without release events",
       [&] { create_image_button(71, 100, 100, 16, 16, 1, strip, 0, 255, 0x8); },
       {{'d', 110, 110}, {'u', 110, 110}},
       {}},
  };
  for (const Sequence& c : cases) {
    install_test_screen();
    // These hold slot numbers, and a number left from the previous case would point at a control
    // of the new screen.
    current_control = hovered_control = pressed_control = 0;
    c.controls();
    // Away from the controls, so the first press of a sequence is preceded by a move and the enter
    // events appear.
    mouse_x = mouse_y = 0;
    // Cleared after the controls are made, so that only the events of the steps are compared.
    events().clear();
    play(main_view_window, c.steps);
    EXPECT_EQ(events(), c.want) << c.what;
    // Whatever the path, no control may stay pressed or dragged once the sequence is over.
    EXPECT_EQ(pressed_control, 0) << c.what;
    EXPECT_EQ(find_dragged_control(), 0) << c.what;
  }
}

// The first click of a double click opens another screen whose button (of
// the same id, in the same slot) stands at the same place: the second press
// does not press it. The new screen's events are logged negative.
std::vector<int> screen_changes;
// Button 41 with event 2 is logged as -4102 here and as 4102 by the first screen, so the sign
// tells which screen heard the click.
void next_screen_event(int, int id, int event) { screen_changes.push_back(-(id * 100 + event)); }
// Changes the screen from inside the event, while the release that caused it is still being
// handled. Events other than 2 are ignored, so the change happens on the completed click.
void first_screen_event(int, int id, int event) {
  if (event != 2) return;
  screen_changes.push_back(id * 100 + event);
  // The new handlers go in before the new button is made, so that the button belongs to the new
  // screen.
  install_main_view_handlers(nullptr, next_screen_event, screen_input, nullptr, nullptr);
  create_text_button(41, 100, 100, 2, "", 255, 0, 0);
}

TEST_F(Routing, ADoubleClickPressesNoButtonOfTheScreenItsFirstClickOpened) {
  install_main_view_handlers(nullptr, first_screen_event, screen_input, nullptr, nullptr);
  screen_changes.clear();
  ASSERT_EQ(create_text_button(41, 100, 100, 2, "", 255, 0, 0), 1);
  mouse_x = mouse_y = 0;
  play(main_view_window, {{'d', 110, 110}, {'u', 110, 110}, {'D', 110, 110}, {'u', 110, 110}});
  // The sequence has two presses and two releases, yet one entry: the double-click press and its
  // release give the new button no event.
  EXPECT_EQ(screen_changes, std::vector<int>{4102});
  EXPECT_EQ(pressed_control, 0);
  // A later click on the new button is its own.
  play(main_view_window, {{'d', 110, 110}, {'u', 110, 110}});
  EXPECT_EQ(screen_changes, (std::vector<int>{4102, -4102}));
}

// Follows the stored look and capture through a press, a drag outside and a release, then through
// two radio groups.
TEST_F(Routing, ButtonStatesAfterTheSequences) {
  ASSERT_EQ(create_text_button(41, 100, 100, 2, "", 255, 0, 0), 1);
  play(main_view_window, {{'d', 110, 110}});
  EXPECT_EQ(control_table[1].state, STATE_PRESSED);
  EXPECT_EQ(pressed_control, 1);
  play(main_view_window, {{'M', 300, 300}});
  // Leaving the button raises it while the mouse button is still held; the release outside then
  // changes nothing but must still end the capture.
  EXPECT_EQ(control_table[1].state, STATE_NORMAL);
  play(main_view_window, {{'u', 300, 300}});
  EXPECT_EQ(control_table[1].state, STATE_NORMAL);
  EXPECT_EQ(control_table[1].capture, 0);

  // Slots 2 and 3 are in group 7 and slot 4 in group 8, so a click may raise its neighbour in the
  // group but not the button of the other.
  ASSERT_EQ(create_radio_button(51, 100, 200, 2, "", 255, 0, 7, 0), 2);
  ASSERT_EQ(create_radio_button(52, 100, 230, 2, "", 255, 0, 7, 0), 3);
  ASSERT_EQ(create_radio_button(53, 100, 260, 2, "", 255, 0, 8, 0), 4);
  play(main_view_window, {{'d', 110, 210}, {'u', 110, 210}, {'d', 110, 270}, {'u', 110, 270}});
  EXPECT_EQ(control_table[2].state, STATE_DOWN);
  EXPECT_EQ(control_table[4].state, STATE_DOWN);  // another group
  // Puts down the second button of group 7, which raises the first and leaves group 8 alone.
  play(main_view_window, {{'d', 110, 240}, {'u', 110, 240}});
  EXPECT_EQ(control_table[2].state, STATE_NORMAL);
  EXPECT_EQ(control_table[3].state, STATE_DOWN);
  EXPECT_EQ(control_table[4].state, STATE_DOWN);
}

// A control exists, but the messages fall well away from it. They are sent without play(), so that
// no added move upsets the count.
TEST_F(Routing, AClickOnNoControlReachesTheInputHandlerUnchanged) {
  ASSERT_EQ(create_text_button(41, 100, 100, 2, "", 255, 0, 0), 1);
  send(main_view_window, MSG_MOUSEMOVE, 400, 300, 0);
  send(main_view_window, MSG_LBUTTONDOWN, 400, 300, MK_LBUTTON | MK_SHIFT);
  // The position changes by a pixel or two from message to message, so a handler given an older
  // position would be noticed.
  send(main_view_window, MSG_LBUTTONUP, 401, 302, MK_SHIFT);
  send(main_view_window, MSG_RBUTTONDOWN, 402, 303, MK_RBUTTON);
  send(main_view_window, MSG_RBUTTONUP, 403, 304, 0);
  send(main_view_window, MSG_LBUTTONDBLCLK, 404, 305, MK_LBUTTON);
  const std::vector<std::tuple<std::uint32_t, WParam, LParam>> want = {
      {MSG_MOUSEMOVE, 0, make_lparam(400, 300)},
      {MSG_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, make_lparam(400, 300)},
      {MSG_LBUTTONUP, MK_SHIFT, make_lparam(401, 302)},
      {MSG_RBUTTONDOWN, MK_RBUTTON, make_lparam(402, 303)},
      {MSG_RBUTTONUP, 0, make_lparam(403, 304)},
      {MSG_LBUTTONDBLCLK, MK_LBUTTON, make_lparam(404, 305)},
  };
  // Stops the test on a wrong count, since the loop below indexes the recorded inputs by the
  // expected number.
  ASSERT_EQ(inputs().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(inputs()[i].message, std::get<0>(want[i])) << i;
    EXPECT_EQ(inputs()[i].wparam, std::get<1>(want[i])) << i;
    EXPECT_EQ(inputs()[i].lparam, std::get<2>(want[i])) << i;
  }
  EXPECT_TRUE(events().empty());
}

// The press gives the label's event 3, and the release goes to one receiver: the target under the
// pointer with event 1, or the label itself with event 2 when there is none.
TEST_F(Routing, ALabelDroppedOnDropTargets) {
  ASSERT_EQ(create_control_plain(81, CONTROL_LABEL, 0, 330, 330, 0, 0, "Glisser", 255, nullptr, 0, 0), 1);
  ASSERT_EQ(create_drop_target(82, 1116, 300, 300, 60, 60, 9999, 0), 2);
  // Overlaps the first target, and the drop at (340, 340) is inside both. The one in the lower
  // slot gets it.
  ASSERT_EQ(create_drop_target(83, 1116, 320, 320, 60, 60, 9999, 0), 3);
  dropped_control_id = 0;
  play(main_view_window, {{'d', 332, 333}, {'M', 340, 340}, {'u', 340, 340}});
  EXPECT_EQ(events(), (std::vector<Event>{{'m', 1, 81, 3}, {'m', 2, 82, 1}}));
  // The event names the target, so its handler needs this global to learn which control was
  // dropped.
  EXPECT_EQ(dropped_control_id, 81);
  EXPECT_EQ(find_dragged_control(), 0);

  // Off every target: the dragged control hears event 2.
  control_table[1].x = 600;
  control_table[1].y = 500;
  events().clear();
  play(main_view_window, {{'d', 602, 503}, {'u', 602, 503}});
  EXPECT_EQ(events(), (std::vector<Event>{{'m', 1, 81, 3}, {'m', 1, 81, 2}}));
}

TEST_F(Routing, ASliderIsFoundOverADropTargetWhateverItsSlot) {
  // The target gets the lower slot on purpose: at (315, 315) the slider must win although it comes
  // later in the table.
  ASSERT_EQ(create_drop_target(82, 1116, 300, 300, 60, 60, 9999, 0), 1);
  ASSERT_EQ(create_slider_2d(84, 310, 310, 20, 20, strip, 0, 0x1, 0, 0, 700, 500), 2);
  // hit_test_controls takes no position; it reads the pointer globals.
  mouse_x = 315;
  mouse_y = 315;
  EXPECT_EQ(hit_test_controls(), 2);
  // Past the slider's right edge at 330 but still within the target, which reaches 360.
  mouse_x = 355;
  EXPECT_EQ(hit_test_controls(), 1);
}

TEST_F(Routing, CloseEventsNameTheFirstControlOfTheRange) {
  ASSERT_EQ(create_text_button(91, 10, 10, 2, "", 255, 0, 0), 1);
  ASSERT_EQ(create_text_button(92, 10, 40, 2, "", 255, 0, 0), 2);
  // Set to the second button to show that the close events ignore it and name the first slot of
  // the range.
  current_control = 2;
  dispatch_control_mouse(CLOSE_REQUEST_MESSAGE, 0, 0);
  dispatch_control_mouse(WINDOW_CLOSING_MESSAGE, 0, 0);
  EXPECT_EQ(events(), (std::vector<Event>{{'m', 1, 91, 16}, {'m', 1, 91, 90000}}));

  ASSERT_EQ(open_window(3, 100, 100, 200, 100), 1);
  // The range of window n is entry 4 + n of the table, and entry 0 is the main view's. The first
  // slot of this window already holds its close button, so the next control lands one further on.
  const int first = control_ranges[4 + 3].first;
  ASSERT_EQ(create_text_button(93, 10, 40, 2, "", 255, 0, 0), first + 1);
  ASSERT_TRUE(redraw_floating_window(3, 0));
  events().clear();
  // The close message just reports event 16 and leaves the window open; closing it is a separate
  // call, which reports 90000.
  send_message(window_handle(3), MSG_CLOSE, 0, 0);
  EXPECT_EQ(events(), (std::vector<Event>{{'w', first, CLOSE_BUTTON_ID, 16}}));
  events().clear();
  EXPECT_EQ(close_floating_window(3, 0), 1);
  EXPECT_EQ(events(), (std::vector<Event>{{'w', first, CLOSE_BUTTON_ID, 90000}}));
  EXPECT_FALSE(window_exists(3));
  EXPECT_EQ(control_table[std::size_t(first + 1)].user_id, 93);  // closing leaves the range filled
  // The window is gone by now, so a second close answers 0.
  EXPECT_EQ(close_floating_window(3, 0), 0);
}

// A held button with flag 0x20 repeats its release event: the first repeat
// on the 11th tick after the press, then once a tick, and once more at the
// real release.
void check_repeats(Hwnd hwnd, int x, int y, char who, int slot) {
  ControlsTest::send(hwnd, MSG_MOUSEMOVE, x, y, 0);
  // Drops anything the move onto the button caused, so the counting starts at the press.
  events().clear();
  ControlsTest::send(hwnd, MSG_LBUTTONDOWN, x, y, MK_LBUTTON);
  for (int tick = 1; tick <= 13; ++tick) {
    interface_timer_tick();
    // Nothing for ten ticks, then one more event each tick: one at tick 11 and three at tick 13.
    const std::size_t want = tick < 11 ? 0 : std::size_t(tick - 10);
    ASSERT_EQ(events().size(), want) << "tick " << tick;
  }
  ControlsTest::send(hwnd, MSG_LBUTTONUP, x, y, 0);
  // Three repeats and the one from the real release.
  ASSERT_EQ(events().size(), 4u);
  for (const Event& e : events()) EXPECT_EQ(e, (Event{who, slot, 31, 2}));
  EXPECT_EQ(control_table[std::size_t(slot)].state, STATE_NORMAL);
  EXPECT_EQ(control_table[std::size_t(slot)].capture, 0);
}

// The same timing must hold on both surfaces, as the window's ticks and messages pass through a
// different control range.
TEST_F(Routing, HeldButtonsRepeatOnTheMainViewAndInAWindow) {
  ASSERT_EQ(create_image_button(31, 100, 100, 20, 20, SUBTYPE_PLAIN_PICTURE, strip, 0, 255, REPEATS_WHILE_HELD), 1);
  check_repeats(main_view_window, 110, 110, 'm', 1);

  ASSERT_EQ(open_window(3, 300, 100, 200, 100), 1);
  const int slot = create_image_button(31, 50, 20, 20, 20, SUBTYPE_PLAIN_PICTURE, strip, 0, 255, REPEATS_WHILE_HELD);
  ASSERT_NE(slot, 0);
  ASSERT_TRUE(redraw_floating_window(3, 0));
  // The button was made at y 20 and is 20 high, yet it is pressed at y 45, because window messages
  // count the caption in.
  check_repeats(window_handle(3), 60, 45, 'w', slot);

  // Leaving the button in a window stops the repeats until it comes back.
  events().clear();
  // No move is needed, as the pointer still stands on the button after the calls above.
  send(window_handle(3), MSG_LBUTTONDOWN, 60, 45, MK_LBUTTON);
  // Just enough ticks for the first repeat, so the count of 1 is known before the pointer leaves.
  for (int tick = 0; tick < 11; ++tick) interface_timer_tick();
  ASSERT_EQ(events().size(), 1u);
  send(window_handle(3), MSG_MOUSEMOVE, 150, 80, MK_LBUTTON);
  for (int tick = 0; tick < 5; ++tick) interface_timer_tick();
  EXPECT_EQ(events().size(), 1u);
  send(window_handle(3), MSG_LBUTTONUP, 150, 80, 0);
  // Released outside the button, so the closing event is missing as well.
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(Routing, HoverNoticesReachAWindowToo) {
  ASSERT_EQ(open_window(3, 300, 100, 200, 100), 1);
  const int slot = create_image_button(31, 50, 20, 20, 20, SUBTYPE_PLAIN_PICTURE, strip, 0, 255, 0x10);
  ASSERT_TRUE(redraw_floating_window(3, 0));
  send(window_handle(3), MSG_MOUSEMOVE, 55, 45, 0);
  send(window_handle(3), MSG_MOUSEMOVE, 56, 46, 0);
  // The first move gives event 3; the second, still on the button, gives 4 and then 3 again.
  EXPECT_EQ(events(), (std::vector<Event>{{'w', slot, 31, 3}, {'w', slot, 31, 4}, {'w', slot, 31, 3}}));
  // Handling a window's message switches the range and the handlers to that window, and all of it
  // must be switched back afterwards, or later input would reach the wrong controls.
  EXPECT_EQ(in_window_context, 0);
  EXPECT_EQ(current_range_first, control_ranges[0].first);  // back in the main view's context
  EXPECT_EQ(current_handlers.control_event, &screen_event);
}

// Slots run from 0 to CONTROL_SLOTS - 1. Each call here gets a slot or range outside that and must
// answer none, or do nothing, without reading past the table.
TEST_F(Routing, BadSlotsAndSurfacesGetTheNoneAnswers) {
  EXPECT_EQ(hit_test_controls(), 0);
  EXPECT_EQ(find_dragged_control(), 0);
  EXPECT_FALSE(point_in_control(-1, 0, 0));
  EXPECT_FALSE(point_in_control(CONTROL_SLOTS, 0, 0));
  fire_control_event(-5, 2);
  fire_control_event(CONTROL_SLOTS + 3, 2);
  notify_control(1 << 20, 2);
  set_pressed_control(CONTROL_SLOTS);
  // A refused slot leaves the previous value, which is none.
  EXPECT_EQ(pressed_control, 0);
  release_down_button(-1, MSG_LBUTTONUP);
  release_button_look(CONTROL_SLOTS);
  drop_dragged_control(-2);
  open_drop_down = CONTROL_SLOTS - 1;  // its list part would lie outside the table
  mouse_x = mouse_y = 0;
  EXPECT_EQ(hit_test_controls(), 0);
  open_drop_down = 0;
  // Both ends of the range lie outside the table, so the searches must cut it to the real slots.
  current_range_first = -40;
  current_range_end = 1 << 20;
  EXPECT_EQ(hit_test_controls(), 0);
  EXPECT_EQ(find_dragged_control(), 0);
  // Puts the main view's own range back, since these globals are shared with whatever runs next.
  current_range_first = control_ranges[0].first;
  current_range_end = control_ranges[0].end;
  // Checked once at the end, so it covers the event, release and drop calls above together.
  EXPECT_TRUE(events().empty());
}

}  // namespace
}  // namespace controls_test
