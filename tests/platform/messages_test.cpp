// Messages: timers on the virtual clock (nested loops included), merged
// mouse moves, double clicks, key repeat and translation, paint, quit, and
// the periodic callback timer.
#include <atomic>

#include "wm_fixture.h"

using namespace plat;
using namespace wm_test;

namespace {
int g_nested_timers = 0;
// On its first timer message the upper child runs a nested loop until the
// script is done, counting the timer messages that loop dispatches.
LResult nested_timer_hook(Hwnd h, std::uint32_t m, WParam, LParam) {
  static bool inside = false;
  if (m != MSG_TIMER || inside) return -1;
  inside = true;
  Msg msg;
  while (!headless_script_done()) {
    if (!peek_message(&msg, nullptr, 0, 0, PEEK_REMOVE)) continue;
    if (msg.message == MSG_TIMER && msg.hwnd == h) ++g_nested_timers;
    dispatch_message(&msg);
  }
  inside = false;
  return 0;
}
}  // namespace

TEST_F(Desk, HundredMillisecondsOfAThirtyMillisecondTimerGiveThreeMessages) {
  ASSERT_EQ(set_timer(upper, 1, 30, nullptr), 1u);
  std::uint32_t t0 = tick_count();
  script({"wait 100"});
  headless_run();
  EXPECT_EQ(count(upper, MSG_TIMER), 3);
  EXPECT_EQ(tick_count() - t0, 100u);
}

TEST_F(Desk, TimersKeepComingInsideANestedLoop) {
  g_nested_timers = 0;
  child_hook() = nested_timer_hook;
  set_timer(upper, 7, 30, nullptr);
  script({"wait 100"});
  headless_run();
  EXPECT_EQ(count(upper, MSG_TIMER), 3);
  EXPECT_EQ(g_nested_timers, 2);  // the first one started the nested loop
}

TEST_F(Desk, ATimerHasAtMostOnePendingMessage) {
  set_timer(upper, 1, 30, nullptr);
  headless_advance(200);
  Msg m;
  int timers = 0;
  while (peek_message(&m, nullptr, 0, 0, PEEK_REMOVE)) {
    if (m.message == MSG_TIMER) ++timers;
    dispatch_message(&m);
  }
  EXPECT_EQ(timers, 1);
  EXPECT_TRUE(kill_timer(upper, 1));
  EXPECT_FALSE(kill_timer(upper, 1));
  headless_advance(100);
  EXPECT_FALSE(peek_message(&m, nullptr, MSG_TIMER, MSG_TIMER, PEEK_REMOVE));
}

// A peek for one window gets that window's due timer even while another
// window's message waits in the queue; the other message stays.
TEST_F(Desk, AFilteredPeekGetsItsWindowsTimerBehindOtherMessages) {
  set_timer(upper, 3, 30, nullptr);
  post_message(lower, MSG_USER + 5, 0, 0);
  headless_advance(40);
  Msg m;
  ASSERT_TRUE(peek_message(&m, upper, 0, 0, PEEK_REMOVE));
  EXPECT_EQ(m.message, std::uint32_t(MSG_TIMER));
  EXPECT_EQ(m.hwnd, upper);
  EXPECT_FALSE(peek_message(&m, upper, 0, 0, PEEK_REMOVE));  // one pending at most, now taken
  ASSERT_TRUE(peek_message(&m, nullptr, 0, 0, PEEK_REMOVE));
  EXPECT_EQ(m.message, std::uint32_t(MSG_USER + 5));
}

namespace {
std::vector<std::uint32_t> g_callback_times;
void timer_callback(Hwnd h, std::uint32_t msg, std::uintptr_t, std::uint32_t time) {
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(msg, MSG_TIMER);
  g_callback_times.push_back(time);
}
}  // namespace

TEST_F(Desk, WindowlessTimersCallTheirProcedure) {
  g_callback_times.clear();
  std::uint32_t t0 = tick_count();
  ASSERT_NE(set_timer(nullptr, 0, 50, timer_callback), 0u);
  script({"wait 160"});
  headless_run();
  ASSERT_EQ(g_callback_times.size(), 3u);
  EXPECT_EQ(g_callback_times[0] - t0, 50u);
  EXPECT_EQ(g_callback_times[2] - t0, 150u);
  // A posted timer message with a made-up procedure address calls nothing.
  post_message(nullptr, MSG_TIMER, 12345, LParam(0x1000));
  Msg m;
  ASSERT_TRUE(peek_message(&m, nullptr, 0, 0, PEEK_REMOVE));
  EXPECT_EQ(dispatch_message(&m), 0);
}

TEST_F(Desk, MouseMovesAreMergedAndOnlyMadeWhenThePositionChanges) {
  Point a = at(upper, 10, 10), b = at(upper, 12, 14), c = at(upper, 30, 40);
  // Three moves arrive before the program looks: one message, the last place.
  script({"move " + xy(a), "move " + xy(b), "move " + xy(c), "move " + xy(c)});
  Msg m;
  for (int i = 0; i < 4; ++i) peek_message(&m, upper, MSG_KEYDOWN, MSG_KEYDOWN, PEEK_NOREMOVE);  // one command each
  EXPECT_TRUE(headless_script_done());
  headless_run();
  auto moves = of(upper, MSG_MOUSEMOVE, MSG_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(std::uint32_t(moves[0].lp), std::uint32_t(make_lparam(30, 40)));
}

TEST_F(Desk, DoubleClicksOnlyForClassesThatAskAndWithinTimeAndDistance) {
  WindowClass plain;
  plain.proc = child_proc;
  plain.class_name = "NoDbl";
  ASSERT_TRUE(register_class(plain));
  Hwnd nodbl = create_mdi_window("NoDbl", "", STYLE_BORDER | STYLE_VISIBLE, 600, 400, 200, 200, client(), nullptr, 0);
  seen().clear();
  Point p = at(upper, 50, 50);
  Point q = at(nodbl, 50, 50);
  script({"dclick " + xy(p), "dclick " + xy(q), "click " + xy(p), "wait 600", "click " + xy(p),
          "click " + std::to_string(p.x + 5) + " " + std::to_string(p.y)});
  headless_run();
  std::vector<std::uint32_t> buttons;
  for (auto& s : of(upper, MSG_LBUTTONDOWN, MSG_LBUTTONDBLCLK)) buttons.push_back(s.msg);
  std::vector<std::uint32_t> want = {MSG_LBUTTONDOWN, MSG_LBUTTONUP,   MSG_LBUTTONDBLCLK,
                                     MSG_LBUTTONUP,   MSG_LBUTTONDOWN, MSG_LBUTTONUP,  // too late for a pair
                                     MSG_LBUTTONDOWN, MSG_LBUTTONUP,                   // too far from the last
                                     MSG_LBUTTONDOWN, MSG_LBUTTONUP};
  EXPECT_EQ(buttons, want);
  EXPECT_EQ(count(nodbl, MSG_LBUTTONDBLCLK), 0);
  EXPECT_EQ(count(nodbl, MSG_LBUTTONDOWN), 2);
}

TEST_F(Desk, HeldKeyRepeatsAfterTheDelayThenAtASteadyRate) {
  set_focus(upper);
  seen().clear();
  script({"keydown LEFT", "wait 600", "keyup LEFT"});
  headless_run();
  auto downs = of(upper, MSG_KEYDOWN, MSG_KEYDOWN);
  // 0, 500, 533, 566, 599 ms.
  ASSERT_EQ(downs.size(), 5u);
  EXPECT_EQ(downs[0].wp, WParam(VK_LEFT));
  EXPECT_EQ(std::uint32_t(downs[0].lp) & (1u << 30), 0u);
  EXPECT_NE(std::uint32_t(downs[1].lp) & (1u << 30), 0u);
  EXPECT_EQ(count(upper, MSG_KEYUP), 1);
  EXPECT_EQ(get_key_state(VK_LEFT) & 0x8000, 0);
}

namespace {

// The script played out as a program's loop would, translating keys; the
// characters the window got.
std::string typed_chars(Hwnd window) {
  Msg m;
  while (!headless_script_done() || peek_message(&m, nullptr, 0, 0, PEEK_NOREMOVE)) {
    if (!peek_message(&m, nullptr, 0, 0, PEEK_REMOVE)) continue;
    translate_message(&m);
    dispatch_message(&m);
  }
  std::string chars;
  for (auto& s : of(window, MSG_CHAR, MSG_CHAR)) chars += char(s.wp);
  return chars;
}

}  // namespace

TEST_F(Desk, KeysTranslateToCharactersAndTogglesAreKept) {
  set_focus(upper);
  seen().clear();
  script({"key A", "keydown SHIFT", "key B", "keyup SHIFT", "key 7", "key INSERT", "key EQUALS", "key LBRACKET",
          "keydown SHIFT", "key SLASH", "key QUOTE", "keyup SHIFT"});
  const std::string chars = typed_chars(upper);
  EXPECT_EQ(chars, "aB7=[?\"");
  EXPECT_EQ(get_key_state(VK_INSERT) & 1, 1);
  EXPECT_EQ(get_key_state(VK_NUMLOCK) & 1, 1);
}

// `type` presses a key for each letter, digit and blank (shift held for the
// capitals, released after) and gives the other characters as a keyboard
// layout would; the script goes on only once all of them are typed.
TEST_F(Desk, TypeGivesEachCharacterAsAPlayersKeys) {
  set_focus(upper);
  seen().clear();
  script({"type Jo \xc3\xa9t\xc3\xa9 7?", "key A"});
  const std::string chars = typed_chars(upper);
  EXPECT_EQ(chars, "Jo \xe9t\xe9 7?a");
  std::vector<int> downs;
  for (auto& s : of(upper, MSG_KEYDOWN, MSG_KEYDOWN)) downs.push_back(int(s.wp));
  EXPECT_EQ(downs, (std::vector<int>{VK_SHIFT, 'J', 'O', VK_SPACE, 'T', VK_SPACE, '7', 'A'}));
  EXPECT_EQ(get_key_state(VK_SHIFT) & 0x8000, 0);
}

TEST(Keys, CharToKeyMatchesLettersAndDigitsOnly) {
  EXPECT_EQ(char_to_vk('a'), 'A');
  EXPECT_EQ(char_to_vk('Q'), 0x100 | 'Q');
  EXPECT_EQ(char_to_vk('5'), '5');
  EXPECT_EQ(char_to_vk(char(131)), -1);
  EXPECT_EQ(char_to_vk(char(0xE9)), -1);
}

TEST_F(Desk, PaintComesWhenTheQueueIsEmptyAndStopsOnceValidated) {
  invalidate_rect(upper, nullptr, true);
  post_message(upper, MSG_USER, 0, 0);
  Msg m;
  ASSERT_TRUE(peek_message(&m, nullptr, 0, 0, PEEK_REMOVE));
  EXPECT_EQ(m.message, MSG_USER);
  ASSERT_TRUE(peek_message(&m, nullptr, 0, 0, PEEK_REMOVE));
  EXPECT_EQ(m.message, MSG_PAINT);
  EXPECT_EQ(m.hwnd, upper);
  dispatch_message(&m);  // the default handling validates
  EXPECT_FALSE(peek_message(&m, nullptr, 0, 0, PEEK_REMOVE));
}

TEST_F(Desk, QuitEndsGetMessageAndTheScriptCanCloseTheFrame) {
  script({"close", "quit"});
  Msg m;
  int got = 0;
  while (get_message(&m, nullptr, 0, 0)) {
    dispatch_message(&m);
    ++got;
  }
  EXPECT_EQ(m.message, MSG_QUIT);
  EXPECT_EQ(count(frame, MSG_CLOSE), 1);
  EXPECT_FALSE(is_window(frame));  // the default close handling destroyed it
}

namespace {
std::atomic<int> g_ticks{0};
void periodic(unsigned, void*) { ++g_ticks; }
}  // namespace

TEST(Clock, PeriodicTimerFollowsTheVirtualClock) {
  headless_reset();
  g_ticks = 0;
  unsigned id = start_periodic_timer(50, periodic, nullptr);
  ASSERT_NE(id, 0u);
  headless_advance(49);
  EXPECT_EQ(g_ticks.load(), 0);
  headless_advance(1);
  EXPECT_EQ(g_ticks.load(), 1);
  sleep_ms(200);  // the GUI thread's sleep moves the virtual clock
  EXPECT_EQ(g_ticks.load(), 5);
  EXPECT_TRUE(stop_periodic_timer(id));
  EXPECT_FALSE(stop_periodic_timer(id));
  headless_advance(500);
  EXPECT_EQ(g_ticks.load(), 5);
}

TEST(Clock, WaitMessageTimesOutOnTheVirtualClock) {
  headless_reset();
  std::uint32_t t0 = tick_count();
  EXPECT_FALSE(wait_message(40));
  EXPECT_EQ(tick_count() - t0, 40u);
}

TEST(Clock, ScriptWaitGivesBackControlAtAWaitingLoopsLimit) {
  headless_reset();
  headless_script_line("wait 200");
  std::uint32_t t0 = tick_count();
  EXPECT_FALSE(wait_message(51));
  EXPECT_EQ(tick_count() - t0, 51u);
  EXPECT_FALSE(wait_message(51));
  EXPECT_EQ(tick_count() - t0, 102u);
}

TEST_F(Desk, TimersAndWaitsCarryOnWhereTheClockWraps) {
  // Bring the clock to 40 ms before it wraps.
  std::uint32_t now = tick_count();
  std::uint32_t to_go = 0xFFFFFFFFu - 39u - now;
  headless_advance(to_go / 2);
  headless_advance(to_go - to_go / 2);
  ASSERT_EQ(tick_count(), 0xFFFFFFD8u);
  drain();
  seen().clear();
  set_timer(upper, 3, 30, nullptr);
  script({"wait 100"});
  headless_run();
  EXPECT_EQ(count(upper, MSG_TIMER), 3);
  EXPECT_EQ(tick_count(), 0xFFFFFFD8u + 100u);  // wrapped to 60
  EXPECT_EQ(tick_count(), 60u);
}

// What is queued comes out as on Windows: posted messages first, then paint,
// then a timer that fell due meanwhile; the paint covers every invalidated
// rectangle at once.
TEST_F(Desk, PostedThenPaintThenTimerAndPaintCoversAllInvalidAreas) {
  set_timer(upper, 2, 30, nullptr);
  headless_advance(40);
  Rect a{10, 10, 20, 20}, b{50, 5, 60, 30};
  invalidate_rect(upper, &a, false);
  invalidate_rect(upper, &b, false);
  post_message(upper, MSG_USER, 0, 0);
  Msg m;
  std::vector<std::uint32_t> order;
  while (peek_message(&m, nullptr, 0, 0, PEEK_REMOVE)) {
    order.push_back(m.message);
    if (m.message == MSG_PAINT) {
      PaintStruct ps;
      ASSERT_NE(begin_paint(m.hwnd, &ps), nullptr);
      EXPECT_EQ(ps.paint.left, 10);
      EXPECT_EQ(ps.paint.top, 5);
      EXPECT_EQ(ps.paint.right, 60);
      EXPECT_EQ(ps.paint.bottom, 30);
      end_paint(m.hwnd, &ps);
    } else {
      dispatch_message(&m);
    }
  }
  std::vector<std::uint32_t> want = {MSG_USER, MSG_PAINT, MSG_TIMER};
  EXPECT_EQ(order, want);
}
