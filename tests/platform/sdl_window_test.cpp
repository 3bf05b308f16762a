// The real window as a player meets it, with SDL's own event sequences on
// the dummy driver: a message box answered while its loop sleeps, one close
// of the window, input order, activation around boxes shown before the frame,
// stop signals, the black window until the program shows something, frames
// presented by loops that only sleep, the pointer clip, the cursor over a box
// and the keyboard's lock keys.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "sdl_fixture.h"

using namespace sdl_test;

namespace {

using Clock = std::chrono::steady_clock;

// Runs on another thread once a box is up and its loop has gone to sleep:
// the timer procedure starts it from inside the box's loop.
std::function<void(const wm::BoxView&)> g_while_box_sleeps;
std::thread g_helper;
std::atomic<bool> g_box_returned{false};

void start_helper(Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
  kill_timer(nullptr, id);
  const wm::BoxView* box = wm::current_box();
  if (!box || g_helper.joinable()) return;
  wm::BoxView view = *box;
  g_helper = std::thread([view] {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    g_while_box_sleeps(view);
    // Should the box not end, a later event wakes its loop so that the test
    // fails on the time taken instead of hanging.
    for (int i = 0; i < 300 && !g_box_returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!g_box_returned) push({motion_event(1, 1), motion_event(2, 2)});
  });
}

struct BoxRun {
  int answer = 0;
  long long ms = 0;
};

BoxRun run_box(std::uint32_t type, std::function<void(const wm::BoxView&)> input, Hwnd owner = nullptr) {
  g_while_box_sleeps = std::move(input);
  g_box_returned = false;
  set_timer(nullptr, 0, 10, start_helper);
  Clock::time_point t0 = Clock::now();
  BoxRun r;
  r.answer = message_box(owner, "Quitter ?", "Question", type);
  r.ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
  g_box_returned = true;
  if (g_helper.joinable()) g_helper.join();
  return r;
}

void click_button(const wm::BoxView& v, int button) {
  const Rect& r = v.button_rects.at(size_t(button));
  int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  push({button_event(true, x, y), button_event(false, x, y)});
}

void press_key(SDL_Scancode sc, SDL_Keycode sym) { push({key_event(true, sc, sym), key_event(false, sc, sym)}); }

// The cursor the layer hands SDL while a box is up, sampled from inside the
// box's loop. (The dummy driver makes no cursors, so SDL's own cannot be
// compared.)
std::vector<Hcursor> g_cursors_in_box;
void sample_cursor_in_box(Hwnd, std::uint32_t, std::uintptr_t, std::uint32_t) {
  if (wm::current_box()) g_cursors_in_box.push_back(wm::current_cursor());
}

// A box shows the arrow over whatever cursor the program had set for a
// wait, as it opens and while SDL's pointer moves over it and over the
// frame it disables; the wait's cursor is back once it is answered.
TEST_F(Sdl, ABoxShowsTheArrowOverTheProgramsWaitCursor) {
  const Hcursor arrow = load_cursor(nullptr, arrow_cursor_id), hourglass = load_cursor(nullptr, 32514);
  set_cursor(hourglass);
  g_cursors_in_box.clear();
  const std::uintptr_t sampler = set_timer(nullptr, 0, 5, sample_cursor_in_box);
  ASSERT_NE(sampler, 0u);
  const BoxRun r = run_box(MB_OK, [](const wm::BoxView& v) {
    const Rect& box = v.rect;
    push({motion_event((box.left + box.right) / 2, box.top + 5)});
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    push({motion_event(5, 5)});  // over the frame the box disables
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    click_button(v, 0);
  });
  kill_timer(nullptr, sampler);
  EXPECT_EQ(r.answer, ID_OK);
  ASSERT_FALSE(g_cursors_in_box.empty());
  for (const Hcursor c : g_cursors_in_box) EXPECT_EQ(c, arrow);
  EXPECT_EQ(wm::current_cursor(), hourglass);
}

// A box with an owner holds the window under it: a click beside the box
// reaches nothing, while it stands or after. A box without one lets it
// through, so a menu under it could open a second box.
TEST_F(Sdl, ABoxWithAnOwnerHoldsTheClicksOnTheWindowUnderIt) {
  for (const bool owned : {true, false}) {
    seen().clear();
    const BoxRun r = run_box(
        MB_OK,
        [](const wm::BoxView& v) {
          ASSERT_GT(v.rect.left, 20);
          push({button_event(true, 10, 10), button_event(false, 10, 10)});
          std::this_thread::sleep_for(std::chrono::milliseconds(40));
          click_button(v, 0);
        },
        owned ? frame : nullptr);
    drain();
    EXPECT_EQ(r.answer, ID_OK) << owned;
    EXPECT_EQ(count(child, MSG_LBUTTONDOWN), owned ? 0 : 1) << owned;
    EXPECT_EQ(is_window_enabled(frame), true) << owned;
  }
}

// The box's loop sleeps in wait_message when the answer comes: it returns
// at once, not with the next unrelated event.
TEST_F(Sdl, ABoxAnsweredWhileItsLoopSleepsReturnsAtOnce) {
  struct Case {
    const char* what;
    std::uint32_t type;
    std::function<void(const wm::BoxView&)> input;
    int answer;
  } cases[] = {
      {"click on OK", MB_OK, [](const wm::BoxView& v) { click_button(v, 0); }, ID_OK},
      {"click on Non", MB_YESNO, [](const wm::BoxView& v) { click_button(v, 1); }, ID_NO},
      {"Return", MB_YESNO, [](const wm::BoxView&) { press_key(SDL_SCANCODE_RETURN, SDLK_RETURN); }, ID_YES},
      {"N", MB_YESNO, [](const wm::BoxView&) { press_key(SDL_SCANCODE_N, SDLK_n); }, ID_NO},
  };
  for (Case& c : cases) {
    BoxRun r = run_box(c.type, c.input);
    EXPECT_EQ(r.answer, c.answer) << c.what;
    EXPECT_LT(r.ms, 1500) << c.what;
  }
}

// A frame that answers no to every close: it stays for the next case.
LResult frame_kept(Hwnd h, std::uint32_t m, WParam wp, LParam lp) {
  if (m == MSG_CLOSE) {
    record(h, m, wp, lp);
    return 0;
  }
  return frame_proc(h, m, wp, lp);
}

// SDL sends the window's close and then its quit event for the last window:
// one user close, one close request.
TEST_F(Sdl, OneCloseOfTheWindowIsOneCloseRequest) {
  set_window_proc(frame, frame_kept);
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    int closes;
  } cases[] = {
      {"close then quit", {window_event(SDL_WINDOWEVENT_CLOSE), quit_event()}, 1},
      {"close alone", {window_event(SDL_WINDOWEVENT_CLOSE)}, 1},
      {"quit alone", {quit_event()}, 1},
  };
  for (Case& c : cases) {
    seen().clear();
    for (SDL_Event e : c.events) SDL_PushEvent(&e);
    drain();
    EXPECT_EQ(count(frame, MSG_CLOSE), c.closes) << c.what;
  }
  // Two closes, each with its pair, in two passes: two requests.
  seen().clear();
  push({window_event(SDL_WINDOWEVENT_CLOSE), quit_event()});
  drain();
  push({window_event(SDL_WINDOWEVENT_CLOSE), quit_event()});
  drain();
  EXPECT_EQ(count(frame, MSG_CLOSE), 2);
}

// A stop signal asks nothing: the box up returns its default, later boxes
// return theirs at once, and no close request is made.
TEST_F(Sdl, AStopSignalEndsTheOpenBoxAndAsksNoQuestion) {
  for (int sig : {SIGTERM, SIGINT}) {
    BoxRun r = run_box(MB_YESNO, [sig](const wm::BoxView&) { kill(getpid(), sig); });
    EXPECT_EQ(r.answer, ID_NO);
    EXPECT_LT(r.ms, 1500);
    EXPECT_TRUE(end_session_requested());
    Clock::time_point t0 = Clock::now();
    EXPECT_EQ(message_box(nullptr, "Encore ?", "Question", MB_YESNO), ID_NO);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count(), 500);
    drain();
    EXPECT_EQ(count(frame, MSG_CLOSE), 0);
    // A fresh layer for the next signal.
    platform_shutdown();
    ASSERT_TRUE(start_sdl());
    EXPECT_FALSE(end_session_requested());
    create_frame(&frame, &child);
    show_window(frame, SHOW_NORMAL);
    drain();
    seen().clear();
  }
}

// Move to A, press at A, move to B: three messages in that order, the last
// move carrying the button. Moves in a row still merge.
TEST_F(Sdl, MovesAroundAPressKeepTheirOrder) {
  push({motion_event(10, 10), motion_event(30, 40), button_event(true, 30, 40), motion_event(50, 60),
        motion_event(70, 80)});
  drain();
  std::vector<std::pair<std::uint32_t, LParam>> got;
  for (auto& s : of(child, MSG_MOUSEMOVE, MSG_LBUTTONDOWN)) got.emplace_back(s.msg, s.lp);
  std::vector<std::pair<std::uint32_t, LParam>> want = {{MSG_MOUSEMOVE, make_lparam(30, 40)},
                                                        {MSG_LBUTTONDOWN, make_lparam(30, 40)},
                                                        {MSG_MOUSEMOVE, make_lparam(70, 80)}};
  EXPECT_EQ(got, want);
  auto moves = of(child, MSG_MOUSEMOVE, MSG_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].wp & MK_LBUTTON, 0u);
  EXPECT_NE(moves[1].wp & MK_LBUTTON, 0u);
  push({button_event(false, 70, 80)});
  drain();
}

// Focus comes while a start-up box is up, before the frame is shown (or
// even made): the frame shown afterwards gets the activation.
TEST(SdlStart, FocusDuringAStartUpBoxLeavesTheFrameActiveOnceShown) {
  for (bool frame_first : {false, true}) {
    if (!start_sdl()) GTEST_SKIP() << "no SDL video driver";
    Hwnd frame = nullptr, child = nullptr;
    if (frame_first) create_frame(&frame, &child);  // hidden, as during start-up
    push({window_event(SDL_WINDOWEVENT_FOCUS_GAINED), key_event(true, SDL_SCANCODE_RETURN, SDLK_RETURN),
          key_event(false, SDL_SCANCODE_RETURN, SDLK_RETURN)});
    EXPECT_EQ(message_box(nullptr, "Level :- 12", "FRENCH SIDE", MB_OK | MB_SYSTEMMODAL), ID_OK);
    if (!frame_first) create_frame(&frame, &child);
    EXPECT_TRUE(of(frame, MSG_ACTIVATEAPP, MSG_ACTIVATEAPP).empty()) << "a hidden frame is not told";
    show_window(frame, SHOW_NORMAL);
    drain();
    auto acts = of(frame, MSG_ACTIVATEAPP, MSG_ACTIVATEAPP);
    ASSERT_EQ(acts.size(), 1u) << frame_first;
    EXPECT_EQ(acts[0].wp, 1u);
    EXPECT_TRUE(is_app_active());
    EXPECT_EQ(get_active_window(), frame);

    // Switching away and back: deactivation, then activation and the focus.
    seen().clear();
    push({window_event(SDL_WINDOWEVENT_FOCUS_LOST)});
    drain();
    EXPECT_FALSE(is_app_active());
    EXPECT_EQ(get_focus(), nullptr);
    push({window_event(SDL_WINDOWEVENT_FOCUS_GAINED)});
    drain();
    EXPECT_TRUE(is_app_active());
    // (message, its flag), the flag -1 for the focus messages.
    std::vector<std::pair<std::uint32_t, int>> order;
    for (auto& s : seen()) {
      if (s.msg == MSG_NCACTIVATE || s.msg == MSG_ACTIVATE || s.msg == MSG_ACTIVATEAPP)
        order.emplace_back(s.msg, s.wp ? 1 : 0);
      if (s.msg == MSG_KILLFOCUS || s.msg == MSG_SETFOCUS) order.emplace_back(s.msg, -1);
    }
    std::vector<std::pair<std::uint32_t, int>> want = {{MSG_NCACTIVATE, 0}, {MSG_ACTIVATE, 0},    {MSG_ACTIVATEAPP, 0},
                                                       {MSG_KILLFOCUS, -1}, {MSG_ACTIVATEAPP, 1}, {MSG_NCACTIVATE, 1},
                                                       {MSG_ACTIVATE, 1}};
    ASSERT_GT(order.size(), want.size());
    std::vector<std::pair<std::uint32_t, int>> first(order.begin(), order.begin() + long(want.size()));
    EXPECT_EQ(first, want);
    EXPECT_EQ(order.back(), (std::pair<std::uint32_t, int>{MSG_SETFOCUS, -1}));
    EXPECT_EQ(get_focus(), child);
    platform_shutdown();
  }
}

// The colour the real window shows at a point of the desktop (shown 1:1).
std::uint32_t shown_colour(int x, int y) {
  SDL_Renderer* r = SDL_GetRenderer(static_cast<SDL_Window*>(wm::sdl_window_handle()));
  SDL_Rect at{x, y, 1, 1};
  std::uint32_t px = 0;
  if (r == nullptr || SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGB888, &px, 4) != 0) return 0xFFFFFFFFu;
  return px & 0xFFFFFFu;
}

// Samples the desktop's corner while a box is up, then answers the box.
std::uint32_t g_colour_in_box = 0;
void sample_colour_in_box(Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
  kill_timer(nullptr, id);
  g_colour_in_box = shown_colour(2, 2);
  push({key_event(true, SDL_SCANCODE_RETURN, SDLK_RETURN), key_event(false, SDL_SCANCODE_RETURN, SDLK_RETURN)});
}

// The real window opens black and stays so while the program makes its
// windows hidden (start-up): the bare desktop never flashes in it. The frame
// shown, its picture is what shows; a box shown first shows over the desktop.
TEST(SdlStart, TheWindowIsBlackUntilTheProgramShowsSomething) {
  for (bool box_first : {false, true}) {
    SCOPED_TRACE(box_first);
    if (!start_sdl()) GTEST_SKIP() << "no SDL video driver";
    EXPECT_EQ(shown_colour(320, 240), 0u);
    Hwnd frame = nullptr, child = nullptr;
    create_frame(&frame, &child);
    Hdc dc = get_dc(child);
    Hbrush red = create_solid_brush(rgb(255, 0, 0));
    fill_rect(dc, Rect{0, 0, 640, 480}, red);
    delete_object(red);
    release_dc(child, dc);
    push({window_event(SDL_WINDOWEVENT_EXPOSED)});
    drain();
    sleep_ms(50);
    EXPECT_EQ(shown_colour(320, 240), 0u);
    if (box_first) {
      g_colour_in_box = 0xFFFFFFFFu;
      set_timer(nullptr, 0, 100, sample_colour_in_box);
      EXPECT_EQ(message_box(nullptr, "Niveau 12", "Question", MB_OK | MB_SYSTEMMODAL), ID_OK);
      EXPECT_EQ(g_colour_in_box, 0x008484u) << "the desktop round the box";
    }
    show_window(frame, SHOW_NORMAL);
    drain();
    sleep_ms(50);
    EXPECT_EQ(shown_colour(320, 240), 0xFF0000u);
    platform_shutdown();
  }
}

// A loop that draws and sleeps without pumping messages (a fade) shows each
// step at the display's pace.
TEST_F(Sdl, ALoopThatDrawsAndSleepsPresentsEachStep) {
  std::uint64_t before = wm::presented_frames();
  for (int step = 0; step < 32; ++step) {
    Hdc dc = get_dc(child);
    Hbrush b = create_solid_brush(rgb(step * 8, 0, 0));
    fill_rect(dc, Rect{0, 0, 100, 100}, b);
    delete_object(b);
    release_dc(child, dc);
    sleep_ms(20);
  }
  EXPECT_GE(wm::presented_frames() - before, 30u);
}

TEST_F(Sdl, TheCursorClipConfinesTheRealPointer) {
  auto* win = static_cast<SDL_Window*>(wm::sdl_window_handle());
  ASSERT_NE(win, nullptr);
  Rect clip{100, 50, 300, 200};
  ASSERT_TRUE(clip_cursor(&clip));
  const SDL_Rect* r = SDL_GetWindowMouseRect(win);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->x, 100);
  EXPECT_EQ(r->y, 50);
  EXPECT_EQ(r->w, 200);
  EXPECT_EQ(r->h, 150);
  Point p;
  get_cursor_pos(&p);
  EXPECT_TRUE(p.x >= 100 && p.x < 300 && p.y >= 50 && p.y < 200);
  clip_cursor(nullptr);
  EXPECT_EQ(SDL_GetWindowMouseRect(win), nullptr);
}

// Num Lock and Caps Lock are the keyboard's, on focus and with every key.
TEST_F(Sdl, LockKeysFollowTheKeyboard) {
  SDL_SetModState(KMOD_CAPS);
  push({window_event(SDL_WINDOWEVENT_FOCUS_GAINED)});
  drain();
  EXPECT_EQ(get_key_state(VK_CAPITAL) & 1, 1);
  EXPECT_EQ(get_key_state(VK_NUMLOCK) & 1, 0);
  push({key_event(true, SDL_SCANCODE_A, SDLK_a, KMOD_NUM), key_event(false, SDL_SCANCODE_A, SDLK_a, KMOD_NUM)});
  drain();
  EXPECT_EQ(get_key_state(VK_CAPITAL) & 1, 0);
  EXPECT_EQ(get_key_state(VK_NUMLOCK) & 1, 1);
  SDL_SetModState(KMOD_NONE);
}

// The punctuation keys give their key message and their layout's character.
TEST_F(Sdl, PunctuationKeysGiveKeyAndCharacterMessages) {
  set_focus(child);
  seen().clear();
  push({key_event(true, SDL_SCANCODE_EQUALS, SDLK_EQUALS), text_event("="),
        key_event(false, SDL_SCANCODE_EQUALS, SDLK_EQUALS),
        // A French keyboard: ^ where the US one has [.
        key_event(true, SDL_SCANCODE_LEFTBRACKET, SDLK_CARET), text_event("^"),
        key_event(false, SDL_SCANCODE_LEFTBRACKET, SDLK_CARET)});
  drain();
  std::vector<WParam> keys, chars;
  for (auto& s : of(child, MSG_KEYDOWN, MSG_KEYDOWN)) keys.push_back(s.wp);
  for (auto& s : of(child, MSG_CHAR, MSG_CHAR)) chars.push_back(s.wp);
  EXPECT_EQ(keys, (std::vector<WParam>{VK_OEM_PLUS, VK_OEM_4}));
  EXPECT_EQ(chars, (std::vector<WParam>{'=', '^'}));
  EXPECT_EQ(count(child, MSG_KEYUP), 2);
}

// A busy program takes several of SDL's events at once. Each is still routed
// as the input before it left the windows: the click that closes a window
// and the box drawn at once where it stood, the key that gives another
// window the keyboard and the key after it.
Hwnd g_other = nullptr;

LResult close_on_release_focus_on_key(Hwnd h, std::uint32_t m, WParam wp, LParam) {
  if (h == g_other && m == MSG_LBUTTONUP) {
    destroy_window(h);
    return 0;
  }
  if (m == MSG_KEYUP && wp == WParam('A')) set_focus(g_other);
  return -1;
}

TEST_F(Sdl, InputTakenTogetherGoesWhereTheInputBeforeItLeftTheWindows) {
  g_other = create_mdi_window("SdlChild", "w", STYLE_VISIBLE, 100, 100, 300, 200, client(), nullptr, 0);
  child_hook() = close_on_release_focus_on_key;
  drain();
  seen().clear();
  push({motion_event(200, 250), button_event(true, 200, 250), button_event(false, 200, 250),
        // The box, from inside the closed window's place to beyond it.
        motion_event(150, 200), button_event(true, 150, 200), motion_event(250, 260), motion_event(450, 350),
        button_event(false, 450, 350)});
  drain();
  EXPECT_FALSE(is_window(g_other));
  std::vector<std::pair<std::uint32_t, LParam>> box;
  for (auto& s : of(child, MSG_LBUTTONDOWN, MSG_LBUTTONUP)) box.emplace_back(s.msg, s.lp);
  EXPECT_EQ(box, (std::vector<std::pair<std::uint32_t, LParam>>{{MSG_LBUTTONDOWN, make_lparam(150, 200)},
                                                                {MSG_LBUTTONUP, make_lparam(450, 350)}}));
  auto moves = of(child, MSG_MOUSEMOVE, MSG_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().lp, make_lparam(450, 350));
  EXPECT_NE(moves.back().wp & MK_LBUTTON, 0u);

  g_other = create_mdi_window("SdlChild", "w", STYLE_VISIBLE, 100, 100, 300, 200, client(), nullptr, 0);
  set_focus(child);
  seen().clear();
  push({key_event(true, SDL_SCANCODE_A, SDLK_a), text_event("a"), key_event(false, SDL_SCANCODE_A, SDLK_a),
        key_event(true, SDL_SCANCODE_B, SDLK_b), text_event("b"), key_event(false, SDL_SCANCODE_B, SDLK_b)});
  drain();
  child_hook() = nullptr;
  EXPECT_EQ(count(child, MSG_KEYUP), 1);
  auto keys = of(g_other, MSG_KEYDOWN, MSG_CHAR);
  ASSERT_EQ(keys.size(), 3u);  // B's down, character and up
  EXPECT_EQ(keys[0].wp, WParam('B'));
  EXPECT_EQ(keys[1].wp, WParam('b'));
}

}  // namespace
