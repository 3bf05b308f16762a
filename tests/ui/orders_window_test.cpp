// The player's hand in the real window (SDL without a display): a box
// dragged over two party members selects them and a click on an open cell
// sends them there; a press outside the view and a release inside it is a
// click, not a box.
#include <algorithm>

#include "level_window_fixture.h"
#include "ui/selection.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

class HandInWindow : public RealWindow {
 protected:
  // The level's first world steps.
  static void settle() {
    std::vector<std::string> calls;
    call_log = &calls;
    play_until([&] { return std::count(calls.begin(), calls.end(), "update_world") >= 2; }, 60000);
    call_log = nullptr;
  }
};

// A unit's middle in the view.
int view_x(const unit_record& u) { return u.x - scroll_x * 25 + 12; }
int view_y(const unit_record& u) { return u.y - scroll_y * 25 + 12; }

bool in_view(const unit_record& u) {
  return view_x(u) > 30 && view_y(u) > 30 && view_x(u) < view_width - 30 && view_y(u) < view_height - 30;
}

// An open cell of the view `cells` columns east or west of the unit's.
std::int32_t open_cell_beside(const unit_record& u, int cells) {
  for (int d : {cells, -cells}) {
    const int c = u.x / 25 + d, r = u.y / 25;
    if (c < 2 || c >= map_width - 2 || c - scroll_x < 1 || c - scroll_x >= view_cols - 1) continue;
    const std::int32_t cell = r * map_width + c;
    if (!is_cell_blocked(cell) && occupancy_plane[cell] == 0 && tile_plane[cell] < 797) return cell;
  }
  return -1;
}

TEST_F(HandInWindow, ABoxSelectsAndAClickSends) {
  settle();
  unit_record& a = unit_table[0];
  unit_record& b = unit_table[1];
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  ASSERT_TRUE(in_view(a) && in_view(b)) << "the party starts out of view";

  // The box: from beyond one corner of the pair to beyond the other, the
  // pointer moving with the button held.
  const int x0 = std::min(view_x(a), view_x(b)) - 20, y0 = std::min(view_y(a), view_y(b)) - 20;
  const int x1 = std::max(view_x(a), view_x(b)) + 20, y1 = std::max(view_y(a), view_y(b)) + 20;
  push_mouse(SDL_MOUSEMOTION, x0, y0);
  push_mouse(SDL_MOUSEBUTTONDOWN, x0, y0);
  push_mouse(SDL_MOUSEMOTION, (x0 + x1) / 2, (y0 + y1) / 2);
  push_mouse(SDL_MOUSEMOTION, x1, y1);
  push_mouse(SDL_MOUSEBUTTONUP, x1, y1);
  play_until([&] { return a.selected != 0 && b.selected != 0; }, 20000);
  EXPECT_EQ(a.selected, 1);
  EXPECT_EQ(b.selected, 1);
  EXPECT_EQ(drag_box_active, 0);

  // A click on an open cell beside them: the two set off.
  const std::int32_t goal = open_cell_beside(a, 5);
  ASSERT_GE(goal, 0);
  const int gx = (goal % map_width - scroll_x) * 25 + 12, gy = (goal / map_width - scroll_y) * 25 + 12;
  push_mouse(SDL_MOUSEMOTION, gx, gy);
  push_mouse(SDL_MOUSEBUTTONDOWN, gx, gy);
  push_mouse(SDL_MOUSEBUTTONUP, gx, gy);
  play_until([&] { return a.moving != 0 || b.moving != 0; }, 20000);
  EXPECT_TRUE(a.target_cell == goal || b.target_cell == goal);
  EXPECT_EQ(a.selected, 1);
  EXPECT_EQ(b.selected, 1);
}

TEST_F(HandInWindow, APressOutsideTheViewThenAReleaseInItIsAClick) {
  settle();
  unit_record& a = unit_table[0];
  ASSERT_TRUE(in_view(a));
  // Pressed on the right-hand panel, released on the member: it is
  // selected by a click, and no stale box selects the ground between.
  const int px = view_width + 10, py = view_y(a);
  push_mouse(SDL_MOUSEMOTION, px, py);
  push_mouse(SDL_MOUSEBUTTONDOWN, px, py);
  push_mouse(SDL_MOUSEMOTION, view_x(a), view_y(a));
  push_mouse(SDL_MOUSEBUTTONUP, view_x(a), view_y(a));
  play_until([&] { return a.selected != 0; }, 20000);
  EXPECT_EQ(a.selected, 1);
  EXPECT_EQ(selected_unit, 0);
  int selected = 0;
  for (int s = 0; s < people_count; ++s) selected += unit_table[std::size_t(s)].selected != 0 ? 1 : 0;
  EXPECT_EQ(selected, 1);
}

}  // namespace
