// The window under a pointer that stands still: a press there comes after a
// move when another window last heard from the mouse (a program's message
// to its own window, or a window closed under the pointer), so that the
// window pressed knows where the pointer is.
#include "wm_fixture.h"

using namespace plat;
using namespace wm_test;

namespace {

// The mouse messages a window got, in order.
std::vector<std::uint32_t> mouse_messages(Hwnd h) {
  std::vector<std::uint32_t> out;
  for (const Seen& s : of(h, MSG_MOUSEMOVE, MSG_RBUTTONDBLCLK)) out.push_back(s.msg);
  return out;
}

TEST_F(Desk, APressWhereAnotherWindowLastHeardTheMouseComesAfterAMove) {
  const Point p = at(upper, 50, 50);
  script({"click " + xy(p)});
  headless_run();
  // Another click on the same place of the same window: no move needed.
  seen().clear();
  script({"wait 600", "click " + xy(p)});
  headless_run();
  EXPECT_EQ(mouse_messages(upper), (std::vector<std::uint32_t>{MSG_LBUTTONDOWN, MSG_LBUTTONUP}));

  // The program clicks a button of another window by its messages, as a
  // script's answer to the program's own question does: the pointer stays.
  post_message(lower, MSG_LBUTTONDOWN, MK_LBUTTON, make_lparam(5, 5));
  post_message(lower, MSG_LBUTTONUP, 0, make_lparam(5, 5));
  drain();
  seen().clear();
  script({"wait 600", "click " + xy(p)});
  headless_run();
  const std::vector<std::uint32_t> want = {MSG_MOUSEMOVE, MSG_LBUTTONDOWN, MSG_LBUTTONUP};
  EXPECT_EQ(mouse_messages(upper), want);
  const auto moves = of(upper, MSG_MOUSEMOVE, MSG_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(std::uint32_t(moves[0].lp), std::uint32_t(make_lparam(50, 50)));

  // The window under the pointer closes: the one beneath learns where the
  // pointer is before it is pressed.
  const Point q = at(lower, 100, 60);  // inside both children
  script({"wait 600", "click " + xy(q)});
  headless_run();
  destroy_window(upper);
  drain();
  seen().clear();
  script({"wait 600", "click " + xy(q)});
  headless_run();
  EXPECT_EQ(mouse_messages(lower), want);
}

}  // namespace
