// Window manager: the frame / MDI arrangement, mouse routing by hit test,
// the move and sizing loops, modal filters, owned message boxes, stale
// handles, activation and metrics.
#include "wm_fixture.h"

#include <set>

#include "gdi_fixture.h"
#include "platform/faults.h"

using namespace plat;
using namespace wm_test;

TEST_F(Desk, FrameWithoutCaptionGivesTheWholeDesktopToTheMdiClient) {
  Rect r;
  ASSERT_TRUE(get_client_rect(frame, &r));
  EXPECT_EQ(r.width(), 1024);
  EXPECT_EQ(r.height(), 768);
  ASSERT_TRUE(get_window_rect(client(), &r));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.width(), 1024);
  EXPECT_EQ(r.height(), 768);
  // A bordered child: 1-pixel border on every side.
  ASSERT_TRUE(get_client_rect(upper, &r));
  EXPECT_EQ(r.width(), 298);
  EXPECT_EQ(r.height(), 198);
  EXPECT_EQ(Hwnd(send_message(client(), MSG_MDIGETACTIVE, 0, 0)), upper);
}

TEST_F(Desk, ClickReachesOnlyTheUpperChildInItsClientCoordinates) {
  script({"click " + xy(at(upper, 10, 20))});
  headless_run();
  auto downs = of(upper, MSG_LBUTTONDOWN, MSG_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(std::uint32_t(downs[0].lp), 0x0014000Au);
  // The pointer's move to the place comes first.
  auto mouse = of(upper, MSG_MOUSEMOVE, MSG_LBUTTONUP);
  ASSERT_EQ(mouse.size(), 3u);
  EXPECT_EQ(mouse[0].msg, MSG_MOUSEMOVE);
  EXPECT_EQ(std::uint32_t(mouse[0].lp), 0x0014000Au);
  EXPECT_EQ(downs[0].wp & MK_LBUTTON, MK_LBUTTON);
  auto ups = of(upper, MSG_LBUTTONUP, MSG_LBUTTONUP);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].wp & MK_LBUTTON, 0u);
  EXPECT_TRUE(of(lower, MSG_MOUSEMOVE, MSG_RBUTTONDBLCLK).empty());
  EXPECT_TRUE(of(lower, MSG_NCMOUSEMOVE, MSG_NCRBUTTONUP).empty());
}

TEST_F(Desk, BorderPressGivesNonClientMessageWithScreenPositionAndHitCode) {
  Rect r;
  get_window_rect(upper, &r);
  script({"press " + std::to_string(r.left) + " " + std::to_string(r.top + 50)});
  headless_run();
  auto nc = of(upper, MSG_NCLBUTTONDOWN, MSG_NCLBUTTONDOWN);
  ASSERT_EQ(nc.size(), 1u);
  EXPECT_EQ(int(nc[0].wp), HT_BORDER);
  EXPECT_EQ(lparam_x(nc[0].lp), r.left);
  EXPECT_EQ(lparam_y(nc[0].lp), r.top + 50);
  EXPECT_TRUE(of(upper, MSG_LBUTTONDOWN, MSG_LBUTTONDOWN).empty());
}

TEST_F(Desk, ClickActivatesTheLowerChildAndRaisesIt) {
  script({"click " + xy(at(lower, 5, 5))});
  headless_run();
  EXPECT_EQ(Hwnd(send_message(client(), MSG_MDIGETACTIVE, 0, 0)), lower);
  EXPECT_EQ(count(lower, MSG_MDIACTIVATE), 1);
  EXPECT_EQ(window_from_point(at(lower, 100, 50)), lower);  // now above the upper one
  EXPECT_EQ(get_focus(), lower);
}

namespace {
Hwnd g_keeps_place = nullptr;
// A child that keeps its z-order in its position-changing handler, as the
// program's main view does.
LResult keep_zorder_hook(Hwnd h, std::uint32_t m, WParam, LParam lp) {
  if (m == MSG_WINDOWPOSCHANGING && h == g_keeps_place && lp) reinterpret_cast<WindowPos*>(lp)->flags |= SWP_NOZORDER;
  return -1;
}
}  // namespace

TEST_F(Desk, ClickedChildThatKeepsItsZOrderIsActivatedButStaysBelow) {
  g_keeps_place = lower;
  child_hook() = keep_zorder_hook;
  script({"click " + xy(at(lower, 5, 5))});
  headless_run();
  child_hook() = nullptr;
  EXPECT_EQ(Hwnd(send_message(client(), MSG_MDIGETACTIVE, 0, 0)), lower);
  EXPECT_EQ(window_from_point(at(lower, 100, 50)), upper);  // the upper one still covers it
  EXPECT_EQ(get_focus(), lower);
}

namespace {
// Posts a caption press on a client press in the top 18 rows, as the
// program's floating windows do.
LResult drag_hook(Hwnd h, std::uint32_t m, WParam, LParam lp) {
  if (m == MSG_LBUTTONDOWN && lparam_y(lp) < 18) {
    Point p{lparam_x(lp), lparam_y(lp)};
    client_to_screen(h, &p);
    post_message(h, MSG_NCLBUTTONDOWN, HT_CAPTION, make_lparam(p.x, p.y));
    return 0;
  }
  return -1;
}
}  // namespace

TEST_F(Desk, PostedCaptionPressDragsTheChild) {
  child_hook() = drag_hook;
  Rect before;
  get_window_rect(upper, &before);
  Point p = at(upper, 50, 5);
  script({"press " + xy(p), "move " + std::to_string(p.x + 10) + " " + std::to_string(p.y),
          "move " + std::to_string(p.x + 30) + " " + std::to_string(p.y),
          "release " + std::to_string(p.x + 30) + " " + std::to_string(p.y)});
  headless_run();
  Rect after;
  get_window_rect(upper, &after);
  EXPECT_EQ(after.left, before.left + 30);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.width(), before.width());
  auto changed = of(upper, MSG_WINDOWPOSCHANGED, MSG_WINDOWPOSCHANGED);
  ASSERT_EQ(changed.size(), 2u);  // one per step of the loop
  for (auto& c : changed)
    EXPECT_EQ(c.swp_flags & (SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE), SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(count(upper, MSG_ENTERSIZEMOVE), 1);
  EXPECT_EQ(count(upper, MSG_EXITSIZEMOVE), 1);
  EXPECT_EQ(get_capture(), nullptr);
}

namespace {
// Halves every proposed width, as a procedure that adjusts requests would.
LResult sizing_hook(Hwnd, std::uint32_t m, WParam, LParam lp) {
  if (m == MSG_WINDOWPOSCHANGING) {
    auto* pos = reinterpret_cast<WindowPos*>(lp);
    if (!(pos->flags & SWP_NOSIZE)) pos->cx = 200;
    return 0;
  }
  return -1;
}
}  // namespace

TEST_F(Desk, SizingLoopRequestsCarryNoKeepFlagsAndTheProcedureHasTheLastWord) {
  set_window_long(upper, WL_STYLE, long(get_window_long(upper, WL_STYLE) | STYLE_THICKFRAME));
  child_hook() = sizing_hook;
  Rect r;
  get_window_rect(upper, &r);
  int x = r.right - 2, y = r.top + 100;
  script({"press " + std::to_string(x) + " " + std::to_string(y),
          "move " + std::to_string(x + 40) + " " + std::to_string(y),
          "release " + std::to_string(x + 40) + " " + std::to_string(y)});
  headless_run();
  auto changing = of(upper, MSG_WINDOWPOSCHANGING, MSG_WINDOWPOSCHANGING);
  ASSERT_FALSE(changing.empty());
  auto changed = of(upper, MSG_WINDOWPOSCHANGED, MSG_WINDOWPOSCHANGED);
  ASSERT_FALSE(changed.empty());
  EXPECT_EQ(changed.back().swp_flags & (SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE), 0u);
  Rect after;
  get_window_rect(upper, &after);
  EXPECT_EQ(after.width(), 200);
  EXPECT_EQ(after.left, r.left);
}

TEST_F(Desk, ShowHideAndPlainMovesCarryTheirKeepFlags) {
  move_window(lower, 10, 10, 300, 200, true);
  show_window(lower, SHOW_HIDE);
  show_window(lower, SHOW_SHOW);
  set_window_pos(lower, nullptr, 5, 6, 7, 8, SWP_NOZORDER);
  auto c = of(lower, MSG_WINDOWPOSCHANGED, MSG_WINDOWPOSCHANGED);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].swp_flags & (SWP_NOZORDER | SWP_NOACTIVATE), SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(c[1].swp_flags & (SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW), SWP_NOSIZE | SWP_NOMOVE | SWP_HIDEWINDOW);
  EXPECT_EQ(c[2].swp_flags & (SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW), SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
  EXPECT_EQ(c[3].swp_flags, std::uint32_t(SWP_NOZORDER));
  Rect r;
  get_window_rect(lower, &r);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.width(), 7);
}

namespace {
// On the first click the upper child runs a nested loop whose filter sends
// every other window to nowhere, until the script is done.
LResult modal_hook(Hwnd h, std::uint32_t m, WParam, LParam) {
  if (m == MSG_LBUTTONUP && !modal()) {
    modal() = h;
    Msg msg;
    while (!headless_script_done()) {
      if (peek_message(&msg, nullptr, 0, 0, PEEK_REMOVE)) dispatch_message(&msg);
    }
    while (peek_message(&msg, nullptr, 0, 0, PEEK_REMOVE)) dispatch_message(&msg);
    return 0;
  }
  return -1;
}
}  // namespace

TEST_F(Desk, NestedLoopFilterKeepsClicksFromOtherWindows) {
  child_hook() = modal_hook;
  script({"click " + xy(at(upper, 10, 10)), "click " + xy(at(lower, 10, 10)), "click " + xy(at(upper, 20, 20))});
  headless_run();
  EXPECT_TRUE(of(lower, MSG_MOUSEMOVE, MSG_RBUTTONDBLCLK).empty());
  EXPECT_TRUE(of(lower, MSG_NCMOUSEMOVE, MSG_NCRBUTTONUP).empty());
  EXPECT_GE(count(lower, MSG_NCHITTEST), 1);  // asked, answered nowhere
  EXPECT_EQ(count(upper, MSG_LBUTTONDOWN), 2);
}

namespace {
int g_box_answer = 0;
// A press on the upper child opens a box owned by the frame (or, for a right
// press, a box without owner).
LResult box_hook(Hwnd h, std::uint32_t m, WParam, LParam) {
  if (get_window_text(h) != "upper") return -1;
  if (m == MSG_LBUTTONDOWN) {
    g_box_answer = message_box(get_parent(get_parent(h)), "Voulez-vous quitter?", "Question", MB_YESNO);
    return 0;
  }
  if (m == MSG_RBUTTONDOWN) {
    g_box_answer = message_box(nullptr, "Niveau", "BRITISH SIDE", MB_OK | MB_SYSTEMMODAL);
    return 0;
  }
  return -1;
}
}  // namespace

TEST_F(Desk, OwnedBoxKeepsClicksFromTheFramesChildrenWhileUp) {
  child_hook() = box_hook;
  Point far = at(lower, 5, 5);  // away from the centred box
  script({"click " + xy(at(upper, 10, 10)), "click " + xy(far), "answer yes", "click " + xy(far)});
  headless_run();
  EXPECT_EQ(g_box_answer, ID_YES);
  // Only the click after the box closed reached the lower child.
  EXPECT_EQ(count(lower, MSG_LBUTTONDOWN), 1);
  EXPECT_TRUE(is_window_enabled(frame));
  ASSERT_EQ(headless_box_log().size(), 1u);
  EXPECT_EQ(headless_box_log()[0].caption, "Question");
  EXPECT_EQ(headless_box_log()[0].text, "Voulez-vous quitter?");
  EXPECT_EQ(headless_box_log()[0].answer, ID_YES);
}

namespace {
bool g_owner_enabled_during_box = true;
void note_owner(Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
  kill_timer(nullptr, id);
  g_owner_enabled_during_box = is_window_enabled(get_active_window());
}
// A press on the upper child opens a system-modal box owned by the frame.
LResult system_modal_hook(Hwnd h, std::uint32_t m, WParam, LParam) {
  if (m != MSG_LBUTTONDOWN || get_window_text(h) != "upper") return -1;
  set_timer(nullptr, 0, 5, note_owner);
  g_box_answer = message_box(get_parent(get_parent(h)), "Niveau", "BRITISH SIDE", MB_OK | MB_SYSTEMMODAL);
  return 0;
}
}  // namespace

TEST_F(Desk, SystemModalBoxWithAnOwnerDisablesItToo) {
  child_hook() = system_modal_hook;
  Point far = at(lower, 5, 5);
  script({"click " + xy(at(upper, 10, 10)), "wait 20", "click " + xy(far), "answer ok", "click " + xy(far)});
  headless_run();
  EXPECT_EQ(g_box_answer, ID_OK);
  EXPECT_FALSE(g_owner_enabled_during_box);
  EXPECT_EQ(count(lower, MSG_LBUTTONDOWN), 1);  // only the click after the box
  EXPECT_TRUE(is_window_enabled(frame));
}

TEST_F(Desk, BoxWithoutOwnerDisablesNothingAndUnansweredBoxesGetTheDefault) {
  child_hook() = box_hook;
  Point far = at(lower, 5, 5);
  script({"click " + xy(at(upper, 10, 10)) + " right", "click " + xy(far)});
  headless_run();
  EXPECT_EQ(g_box_answer, ID_OK);
  EXPECT_EQ(count(lower, MSG_LBUTTONDOWN), 1);  // reached while the box was up
  // A yes/no box nobody answers says no (the lower child is on top now).
  headless_clear_box_log();
  script({"click " + xy(at(upper, 290, 190))});
  headless_run();
  EXPECT_EQ(g_box_answer, ID_NO);
  ASSERT_EQ(headless_box_log().size(), 1u);
}

namespace {
constexpr std::uint32_t kBoxClosed = MSG_USER + 77;
Hwnd g_paint_target = nullptr;
// A press on the upper child marks the lower one for painting, then opens a
// box owned by the frame; a marker is recorded once the box has closed.
LResult busy_box_hook(Hwnd h, std::uint32_t m, WParam, LParam) {
  if (m != MSG_LBUTTONDOWN || get_window_text(h) != "upper") return -1;
  invalidate_rect(g_paint_target, nullptr, true);
  g_box_answer = message_box(get_parent(get_parent(h)), "Attendez", "Question", MB_OK);
  record(h, kBoxClosed, 0, 0);
  return 0;
}
}  // namespace

// The box's own loop goes on dispatching: timers keep their pace and
// windows get painted while it is up, though the frame takes no input.
TEST_F(Desk, BoxKeepsTimersAndPaintingGoingWhileUp) {
  child_hook() = busy_box_hook;
  g_paint_target = lower;
  ASSERT_EQ(set_timer(lower, 4, 30, nullptr), 4u);
  script({"click " + xy(at(upper, 10, 10)), "wait 100", "answer ok"});
  headless_run();
  EXPECT_EQ(g_box_answer, ID_OK);
  int timers = 0, paints = 0;
  bool closed = false;
  for (auto& s : seen()) {
    if (s.hwnd == upper && s.msg == kBoxClosed) closed = true;
    if (closed || s.hwnd != lower) continue;
    if (s.msg == MSG_TIMER) ++timers;
    if (s.msg == MSG_PAINT) ++paints;
  }
  ASSERT_TRUE(closed);
  EXPECT_EQ(timers, 3);
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(is_window_enabled(frame));
}

TEST_F(Desk, StaleAndBogusHandlesFailWithoutHarm) {
  Hwnd gone = lower;
  ASSERT_TRUE(destroy_window(gone));
  Hwnd bogus = reinterpret_cast<Hwnd>(std::uintptr_t(0x1234));
  for (Hwnd h : {gone, bogus}) {
    Rect r;
    EXPECT_FALSE(is_window(h));
    EXPECT_FALSE(get_window_rect(h, &r));
    EXPECT_FALSE(set_window_pos(h, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(show_window(h, SHOW_SHOW));
    EXPECT_EQ(send_message(h, MSG_USER, 0, 0), 0);
    EXPECT_FALSE(post_message(h, MSG_USER, 0, 0));
    EXPECT_EQ(set_timer(h, 1, 10, nullptr), 0u);
    EXPECT_EQ(get_dc(h), nullptr);
    EXPECT_EQ(window_image(h), nullptr);
    EXPECT_FALSE(destroy_window(h));
    EXPECT_EQ(set_window_word(h, 0, 5), 0);
  }
  EXPECT_EQ(count(gone, MSG_DESTROY), 1);
  EXPECT_EQ(count(gone, MSG_NCDESTROY), 1);
}

TEST_F(Desk, WindowWordsHoldTheirBytesAndRefuseOutOfRangeOffsets) {
  EXPECT_EQ(set_window_word(upper, 0, 17), 0);
  EXPECT_EQ(get_window_word(upper, 0), 17);
  EXPECT_EQ(set_window_word(upper, 1, 5), 0);  // would run past the 2 bytes
  EXPECT_EQ(get_window_word(upper, 2), 0);
  EXPECT_EQ(get_window_word(upper, -2), 0);
}

namespace {
LResult g_prev_proc_calls = 0;
WndProc g_prev = nullptr;
LResult subclass_proc(Hwnd h, std::uint32_t m, WParam wp, LParam lp) {
  if (m == MSG_USER + 1) return 99;
  ++g_prev_proc_calls;
  return call_window_proc(g_prev, h, m, wp, lp);
}
}  // namespace

TEST_F(Desk, SubclassingForwardsToThePreviousProcedure) {
  g_prev = set_window_proc(upper, subclass_proc);
  EXPECT_EQ(g_prev, child_proc);
  EXPECT_EQ(send_message(upper, MSG_USER + 1, 0, 0), 99);
  send_message(upper, MSG_USER + 2, 0, 0);
  EXPECT_EQ(count(upper, MSG_USER + 2), 1);
  EXPECT_EQ(get_window_proc(upper), subclass_proc);
}

TEST_F(Desk, ActivationFollowsTheScriptAndTheFirstShow) {
  // Showing the frame the first time activated the application.
  EXPECT_TRUE(is_app_active());
  script({"deactivate", "activate"});
  headless_run();
  auto acts = of(frame, MSG_ACTIVATEAPP, MSG_ACTIVATEAPP);
  ASSERT_EQ(acts.size(), 2u);
  EXPECT_EQ(acts[0].wp, 0u);
  EXPECT_EQ(acts[1].wp, 1u);
  EXPECT_TRUE(is_app_active());
  // The frame, active again, is asked to realise its palette.
  auto asks = of(frame, MSG_QUERYNEWPALETTE, MSG_QUERYNEWPALETTE);
  ASSERT_EQ(asks.size(), 1u);
}

TEST(WmFresh, FirstShowOfTheFrameSendsTheActivation) {
  headless_reset();
  seen().clear();
  WindowClass fc;
  fc.proc = frame_proc;
  fc.class_name = "F";
  ASSERT_TRUE(register_class(fc));
  EXPECT_FALSE(register_class(fc));  // the name exists
  Hwnd f = create_window(0, "f", "", STYLE_CAPTION, 0, 0, 400, 300, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(count(f, MSG_ACTIVATEAPP), 0);
  show_window(f, SHOW_NORMAL);
  auto acts = of(f, MSG_ACTIVATEAPP, MSG_ACTIVATEAPP);
  ASSERT_EQ(acts.size(), 1u);
  EXPECT_EQ(acts[0].wp, 1u);
  EXPECT_EQ(get_active_window(), f);
  EXPECT_EQ(count(f, MSG_QUERYNEWPALETTE), 1);
}

TEST(WmFresh, InjectedFaultsFailTheirCalls) {
  headless_reset();
  WindowClass c;
  c.proc = def_window_proc;
  c.class_name = "Plain";
  fault_set(Fault::register_class);
  EXPECT_FALSE(register_class(c));
  EXPECT_TRUE(register_class(c));
  fault_set(Fault::create_window);
  EXPECT_EQ(create_window(0, "Plain", "", STYLE_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr), nullptr);
  Hwnd w = create_window(0, "Plain", "", STYLE_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  fault_set(Fault::set_timer);
  EXPECT_EQ(set_timer(w, 1, 30, nullptr), 0u);
  EXPECT_EQ(set_timer(w, 1, 30, nullptr), 1u);
  fault_set(Fault::get_dc);
  EXPECT_EQ(get_dc(w), nullptr);
  fault_set(Fault::begin_paint);
  PaintStruct ps;
  EXPECT_EQ(begin_paint(w, &ps), nullptr);
  Hdc dc = get_dc(w);
  ASSERT_NE(dc, nullptr);
  fault_set(Fault::release_dc);
  EXPECT_EQ(release_dc(w, dc), 0);
  EXPECT_EQ(release_dc(w, dc), 1);
  fault_set(Fault::destroy_window);
  EXPECT_FALSE(destroy_window(w));
  EXPECT_TRUE(destroy_window(w));
}

TEST(WmFresh, MetricsAndFrameSizesAreFixed) {
  headless_reset();
  struct Case {
    int index, value;
  } cases[] = {{SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CXBORDER, 1}, {SM_CYBORDER, 1}, {SM_CXFRAME, 4},
               {SM_CYCAPTION, 18},  {SM_CXDLGFRAME, 3}, {SM_CXMIN, 112},  {SM_CYMIN, 27},   {SM_CXFULLSCREEN, 1024}};
  for (auto c : cases) EXPECT_EQ(get_system_metrics(c.index), c.value) << c.index;
  struct Frame {
    std::uint32_t style;
    int left, top;
  } frames[] = {{STYLE_BORDER, 1, 1},
                {STYLE_THICKFRAME, 4, 4},
                {STYLE_CAPTION, 3, 21},
                {STYLE_CAPTION | STYLE_THICKFRAME, 4, 22},
                {STYLE_CHILD, 0, 0}};
  for (auto f : frames) {
    Rect r{100, 100, 200, 200};
    adjust_window_rect(&r, f.style, false);
    EXPECT_EQ(r.left, 100 - f.left) << f.style;
    EXPECT_EQ(r.top, 100 - f.top) << f.style;
  }
}

TEST(WmFresh, PointerIsClampedToTheDesktop) {
  headless_reset();
  headless_script_line("move -50 900");
  headless_run();
  Point p;
  get_cursor_pos(&p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 767);
}

TEST_F(Desk, ChildrenOfAClientThatAllowsAllStylesStayHiddenUntilShown) {
  Hwnd hidden = create_mdi_window("TestChild", "hidden", STYLE_BORDER, 0, 0, 50, 50, client(), nullptr, 0);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(is_window_visible(hidden));
  EXPECT_EQ(Hwnd(send_message(client(), MSG_MDIGETACTIVE, 0, 0)), upper);
  show_window(hidden, SHOW_SHOW);
  EXPECT_TRUE(is_window_visible(hidden));
  EXPECT_EQ(Hwnd(send_message(client(), MSG_MDIGETACTIVE, 0, 0)), hidden);
}

TEST_F(Desk, HidingOrDestroyingTheActiveChildActivatesTheNext) {
  ASSERT_EQ(Hwnd(send_message(client(), MSG_MDIGETACTIVE, 0, 0)), upper);
  show_window(upper, SHOW_HIDE);
  EXPECT_EQ(Hwnd(send_message(client(), MSG_MDIGETACTIVE, 0, 0)), lower);
  EXPECT_EQ(get_focus(), lower);
  show_window(upper, SHOW_SHOW);
  EXPECT_EQ(Hwnd(send_message(client(), MSG_MDIGETACTIVE, 0, 0)), upper);
  destroy_window(upper);
  EXPECT_EQ(Hwnd(send_message(client(), MSG_MDIGETACTIVE, 0, 0)), lower);
  destroy_window(lower);
  EXPECT_EQ(send_message(client(), MSG_MDIGETACTIVE, 0, 0), 0);
}

TEST_F(Desk, CaptureTakesEveryMouseMessageInItsClientCoordinates) {
  set_capture(upper);
  Point far = at(lower, 5, 5);
  Point o = at(upper, 0, 0);
  script({"click " + xy(far)});
  headless_run();
  auto downs = of(upper, MSG_LBUTTONDOWN, MSG_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(lparam_x(downs[0].lp), far.x - o.x);  // negative: left of the client area
  EXPECT_EQ(lparam_y(downs[0].lp), far.y - o.y);
  EXPECT_TRUE(of(lower, MSG_MOUSEMOVE, MSG_RBUTTONDBLCLK).empty());
  EXPECT_EQ(count(lower, MSG_NCHITTEST), 0);
  EXPECT_TRUE(release_capture());
  EXPECT_EQ(get_capture(), nullptr);
}

TEST_F(Desk, CursorClipKeepsThePointerInsideUntilFreed) {
  Rect clip{100, 100, 200, 150};
  ASSERT_TRUE(clip_cursor(&clip));
  script({"move 10 500"});
  headless_run();
  Point p;
  get_cursor_pos(&p);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 149);
  clip_cursor(nullptr);
  set_cursor_pos(10, 500);
  get_cursor_pos(&p);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 500);
}

TEST_F(Desk, MinimisedFrameTakesNoClicksUntilRestored) {
  send_message(frame, MSG_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(is_iconic(frame));
  script({"click " + xy(at(lower, 5, 5))});
  headless_run();
  EXPECT_EQ(count(lower, MSG_LBUTTONDOWN), 0);
  send_message(frame, MSG_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(is_iconic(frame));
  script({"click " + xy(at(lower, 6, 6))});
  headless_run();
  EXPECT_EQ(count(lower, MSG_LBUTTONDOWN), 1);
}

namespace {
std::uint32_t g_destroy_on = 0;
LResult destroy_hook(Hwnd h, std::uint32_t m, WParam, LParam) {
  if (m == g_destroy_on && get_window_text(h) == "upper") {
    destroy_window(h);
    return 0;
  }
  return drag_hook(h, m, 0, 0) == 0 ? 0 : -1;
}
}  // namespace

// A window that goes away in the middle of the layer's own work: every call
// after that sees a stale handle and nothing is touched that was freed.
TEST_F(Desk, WindowDestroyedInsideAnyStepLeavesTheLayerWhole) {
  const std::uint32_t steps[] = {MSG_NCHITTEST,     MSG_SETCURSOR,         MSG_MOUSEACTIVATE, MSG_MOUSEMOVE,
                                 MSG_LBUTTONDOWN,   MSG_WINDOWPOSCHANGING, MSG_NCLBUTTONDOWN, MSG_SYSCOMMAND,
                                 MSG_ENTERSIZEMOVE, MSG_NCACTIVATE,        MSG_MDIACTIVATE,   MSG_KILLFOCUS};
  for (std::uint32_t step : steps) {
    SetUp();
    g_destroy_on = step;
    child_hook() = destroy_hook;
    show_window(upper, SHOW_HIDE);  // the lower child takes over, then the upper one again
    show_window(upper, SHOW_SHOW);
    if (is_window(upper)) set_window_pos(upper, nullptr, 100, 80, 300, 200, SWP_NOZORDER);
    Point p = at(upper, 50, 5);
    script({"press " + xy(p), "move " + std::to_string(p.x + 20) + " " + std::to_string(p.y),
            "release " + std::to_string(p.x + 20) + " " + std::to_string(p.y), "click " + xy(at(lower, 5, 5))});
    headless_run();
    EXPECT_FALSE(is_window(upper)) << std::hex << step;
    EXPECT_TRUE(is_window(lower)) << std::hex << step;
    EXPECT_EQ(get_capture(), nullptr) << std::hex << step;
  }
}

// The view's edge scrolling: a pointer pushed above the desktop rests on row
// 0, the bordered view's 1-pixel border, one row above its client area.
TEST_F(Desk, PointerPushedPastTheTopRestsOnTheViewsBorder) {
  Hwnd view = create_mdi_window("TestChild", "view", STYLE_BORDER | STYLE_VISIBLE, 0, 0, 802, 602, client(), nullptr,
                                0);
  drain();
  seen().clear();
  script({"move 300 -20"});
  headless_run();
  auto nc = of(view, MSG_NCMOUSEMOVE, MSG_NCMOUSEMOVE);
  ASSERT_EQ(nc.size(), 1u);
  EXPECT_EQ(int(nc[0].wp), HT_BORDER);
  EXPECT_EQ(lparam_y(nc[0].lp), 0);
  Point p;
  get_cursor_pos(&p);
  screen_to_client(view, &p);
  EXPECT_EQ(p.x, 299);
  EXPECT_EQ(p.y, -1);
  // Staying there makes no further message; moving along the edge does.
  script({"move 300 -5", "move 310 -5"});
  headless_run();
  EXPECT_EQ(count(view, MSG_NCMOUSEMOVE), 2);
}

namespace {
// What the pointer shows, sampled while a box is up.
struct cursor_sample {
  Point at;
  Hcursor cursor;
};
std::vector<cursor_sample> g_cursor_samples;
Hcursor shown_cursor() {
  const Hcursor c = set_cursor(nullptr);
  set_cursor(c);
  return c;
}
bool g_box_up = false;
void sample_cursor(Hwnd, std::uint32_t, std::uintptr_t, std::uint32_t) {
  if (!g_box_up) return;
  Point p{};
  get_cursor_pos(&p);
  g_cursor_samples.push_back({p, shown_cursor()});
}
// A press on the upper child sets the hourglass, as a program does before a
// wait, then opens a box owned by the frame.
LResult busy_cursor_box_hook(Hwnd h, std::uint32_t m, WParam, LParam) {
  if (m != MSG_LBUTTONDOWN || get_window_text(h) != "upper") return -1;
  Hcursor hourglass = load_cursor(nullptr, 32514);
  set_class_cursor(h, hourglass);
  set_cursor(hourglass);
  g_box_up = true;
  g_box_answer = message_box(get_parent(get_parent(h)), "Attendez", "Question", MB_OK);
  g_box_up = false;
  return 0;
}
}  // namespace

// A box shows the arrow over itself and over the owner it disables, whatever
// cursor the program set for its wait; once answered, the wait's cursor is
// back.
TEST_F(Desk, ABoxShowsTheArrowWhateverTheOwnersCursor) {
  child_hook() = busy_cursor_box_hook;
  g_cursor_samples.clear();
  const Hcursor arrow = load_cursor(nullptr, arrow_cursor_id), hourglass = load_cursor(nullptr, 32514);
  ASSERT_NE(hourglass, nullptr);
  ASSERT_NE(hourglass, arrow);
  ASSERT_NE(set_timer(nullptr, 0, 5, sample_cursor), 0u);
  const Point over_box{512, 384}, over_owner = at(lower, 5, 5);  // the box stands in the desktop's middle
  script({"click " + xy(at(upper, 10, 10)), "wait 30", "move " + xy(over_box), "wait 30", "move " + xy(over_owner),
          "wait 30", "answer ok"});
  headless_run();
  EXPECT_EQ(g_box_answer, ID_OK);
  std::set<std::string> seen;
  for (const cursor_sample& s : g_cursor_samples) {
    const std::string where = s.at.x == over_box.x && s.at.y == over_box.y       ? "box"
                              : s.at.x == over_owner.x && s.at.y == over_owner.y ? "owner"
                                                                                 : "opened";
    seen.insert(where);
    EXPECT_EQ(s.cursor, arrow) << where;
  }
  EXPECT_EQ(seen, (std::set<std::string>{"opened", "box", "owner"}));
  EXPECT_EQ(shown_cursor(), hourglass);
}

// The pointer takes the class cursor over a client area and the arrow over
// a border; set_cursor hands back the one it replaces and refuses handles
// that are no cursor.
TEST_F(Desk, ClassCursorShowsOverTheClientArea) {
  Hcursor arrow = load_cursor(nullptr, 32512);
  Hcursor scroll = load_cursor(nullptr, 111);
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(load_cursor(nullptr, 111), scroll);  // one handle per number
  EXPECT_EQ(load_cursor(nullptr, 0), nullptr);
  ASSERT_TRUE(set_class_cursor(upper, scroll));
  script({"move " + xy(at(upper, 30, 30))});
  headless_run();
  EXPECT_EQ(set_cursor(scroll), scroll);
  Rect r;
  get_window_rect(upper, &r);
  script({"move " + std::to_string(r.left) + " " + std::to_string(r.top + 50)});  // its border
  headless_run();
  EXPECT_EQ(set_cursor(scroll), arrow);
  EXPECT_NE(arrow, scroll);
  Hcursor bogus = reinterpret_cast<Hcursor>(std::uintptr_t(0x1234));
  EXPECT_EQ(set_cursor(bogus), scroll);
  EXPECT_EQ(set_cursor(nullptr), scroll);  // the bogus one was not taken
}

namespace {

std::vector<std::uint16_t> client_picture(Hwnd h) { return gdi_test::window_picture_555(h); }

// What a run does to the layer: a window and a class of its own, the kept
// frame renamed, moved and drawn on, a timer, a waiting message, the focus
// elsewhere; in the second round the frame itself goes.
TEST(WmKept, AResetBringsBackTheKeptWindowsAsTheyWereKept) {
  headless_reset();
  WindowClass fc;
  fc.proc = frame_proc;
  fc.class_name = "KeptFrame";
  ASSERT_TRUE(register_class(fc));
  Hwnd f = create_window(0, "KeptFrame", "Cadre", STYLE_CAPTION | STYLE_VISIBLE, 0, 0, 400, 300, nullptr, 0, nullptr,
                         nullptr);
  const Hwnd c = client();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(c, nullptr);
  Rect frame_rect{}, client_rect{};
  ASSERT_TRUE(get_window_rect(f, &frame_rect));
  ASSERT_TRUE(get_window_rect(c, &client_rect));
  const std::vector<std::uint16_t> picture = client_picture(c);
  const Hwnd active = get_active_window(), focus = get_focus();
  ASSERT_TRUE(headless_keep_windows());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    WindowClass later_class;
    later_class.proc = def_window_proc;
    later_class.class_name = "Later";
    ASSERT_TRUE(register_class(later_class));
    Hwnd later = create_window(0, "Later", "", STYLE_POPUP | STYLE_VISIBLE, 5, 5, 50, 50, nullptr, 0, nullptr,
                               nullptr);
    ASSERT_NE(later, nullptr);
    set_focus(later);
    set_window_text(f, "Autre");
    move_window(f, 10, 10, 200, 100, true);
    Hdc dc = get_dc(c);
    Hbrush red = create_solid_brush(rgb(255, 0, 0));
    fill_rect(dc, Rect{0, 0, 50, 50}, red);
    release_dc(c, dc);
    ASSERT_NE(set_timer(f, 1, 10, nullptr), 0u);
    post_message(f, MSG_USER, 0, 0);
    if (round == 1) ASSERT_TRUE(destroy_window(f));

    headless_reset_kept();
    EXPECT_FALSE(is_window(later));
    EXPECT_EQ(create_window(0, "Later", "", STYLE_POPUP, 0, 0, 5, 5, nullptr, 0, nullptr, nullptr), nullptr);
    ASSERT_TRUE(is_window(f));
    ASSERT_TRUE(is_window(c));
    EXPECT_EQ(get_parent(c), f);
    EXPECT_EQ(get_window_text(f), "Cadre");
    Rect r{};
    get_window_rect(f, &r);
    EXPECT_TRUE(r.left == frame_rect.left && r.top == frame_rect.top && r.right == frame_rect.right &&
                r.bottom == frame_rect.bottom);
    get_window_rect(c, &r);
    EXPECT_TRUE(r.left == client_rect.left && r.top == client_rect.top && r.right == client_rect.right &&
                r.bottom == client_rect.bottom);
    EXPECT_EQ(client_picture(c), picture);
    EXPECT_EQ(get_active_window(), active);
    EXPECT_EQ(get_focus(), focus);
    Msg m;
    EXPECT_FALSE(peek_message(&m, nullptr, MSG_USER, MSG_USER, PEEK_REMOVE));
    EXPECT_FALSE(peek_message(&m, nullptr, MSG_TIMER, MSG_TIMER, PEEK_REMOVE));
  }
  // Nothing is kept while a message waits; a full reset forgets the kept windows.
  post_message(f, MSG_USER, 0, 0);
  EXPECT_FALSE(headless_keep_windows());
  headless_reset();
  headless_reset_kept();
  EXPECT_FALSE(is_window(f));
}

}  // namespace
