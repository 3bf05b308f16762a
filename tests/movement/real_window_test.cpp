// A unit walking in the real window (SDL without a display): the world
// steps from the program's own message loop, the unit goes a few pixels a
// step and is drawn where it walks, and the player's pause stops it.
#include <algorithm>
#include <array>
#include <vector>

#include "gfx/surfaces.h"
#include "level_window_fixture.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

using WalkInWindow = RealWindow;

// The first straight way of `cells` open cells from the unit's cell, east,
// west, south or north, inside the border and the view; its end cell, or -1.
std::int32_t open_way(int slot, int cells) {
  const unit_record& u = unit_table[std::size_t(slot)];
  const int col = u.x / 25, row = u.y / 25;
  const std::array<std::array<int, 2>, 4> ways{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  ignored_unit = slot;
  for (const auto& d : ways) {
    bool open = true;
    for (int i = 1; i <= cells && open; ++i) {
      const int c = col + d[0] * i, r = row + d[1] * i;
      if (c < 2 || r < 2 || c >= map_width - 2 || r >= map_height - 2) open = false;
      else if (c - scroll_x < 1 || r - scroll_y < 1 || c - scroll_x >= view_cols - 1 || r - scroll_y >= view_rows - 1)
        open = false;
      else {
        const std::int32_t cell = r * map_width + c;
        open = !is_cell_blocked(cell) && occupancy_plane[cell] == 0 && tile_plane[cell] < 797;
        for (int s = 0; s < unit_count && open; ++s)
          if (s != slot && unit_table[std::size_t(s)].status == 0 && unit_table[std::size_t(s)].cell == cell)
            open = false;
      }
    }
    if (open) return (row + d[1] * cells) * map_width + col + d[0] * cells;
  }
  return -1;
}

// The 25 x 25 pixels of a map cell in the back buffer (the view at zoom 1).
std::vector<std::uint16_t> cell_pixels(std::int32_t cell) {
  std::vector<std::uint16_t> px;
  const int x0 = (cell % map_width - scroll_x) * 25, y0 = (cell / map_width - scroll_y) * 25;
  for (int y = y0; y < y0 + 25; ++y)
    for (int x = x0; x < x0 + 25; ++x) px.push_back(back_buffer[y * surface_pitch + x]);
  return px;
}

TEST_F(WalkInWindow, AUnitWalksPixelByPixelIsDrawnWhereItGoesAndStopsWhenPaused) {
  // Let the level settle, then send party member 0 four cells on.
  std::vector<std::string> calls;
  call_log = &calls;
  play_until([&] { return std::count(calls.begin(), calls.end(), "update_world") >= 2; }, 60000);
  unit_record& u = unit_table[0];
  ASSERT_EQ(u.status, 0);
  const std::int32_t goal = open_way(0, 4);
  ASSERT_GE(goal, 0) << "no open way from the party's start";
  const std::vector<std::uint16_t> empty_goal = cell_pixels(goal);
  const int gx = (goal % map_width) * 25, gy = (goal / map_width) * 25;
  u.dest_x = u.step_x = gx;
  u.dest_y = u.step_y = gy;
  u.target_cell = goal;
  u.moving = 1;

  // Each world step's starting place, seen when the step begins.
  static std::vector<std::array<std::int32_t, 2>> places;
  places.clear();
  call_hook = [](std::string_view name) {
    if (name == "update_world") places.push_back({unit_table[0].x, unit_table[0].y});
  };
  play_until([&] { return places.size() >= 6; }, 60000);

  // The player pauses: the unit stands.
  const int pause_x = view_client_width - 38 + 19;
  push_click(pause_x, 19);
  play_until([] { return game_paused == 1; }, 60000);
  ASSERT_EQ(game_paused, 1);
  const std::int32_t held_x = u.x, held_y = u.y;
  play_until([] { return false; }, 300);
  EXPECT_EQ(u.x, held_x);
  EXPECT_EQ(u.y, held_y);
  SDL_Delay(600);  // not a double click
  push_click(pause_x, 19);
  play_until([] { return game_paused == 0; }, 60000);

  play_until([&] { return u.x == gx && u.y == gy && u.moving == 0; }, 120000);
  EXPECT_EQ(u.x, gx);
  EXPECT_EQ(u.y, gy);
  EXPECT_EQ(u.moving, 0);
  call_hook = nullptr;
  // Never more than a step of a few pixels at a time, never past the goal.
  ASSERT_GE(places.size(), 6u);
  for (std::size_t i = 1; i < places.size(); ++i) {
    const int dx = std::abs(places[i][0] - places[i - 1][0]), dy = std::abs(places[i][1] - places[i - 1][1]);
    EXPECT_LE(dx, 5) << i;
    EXPECT_LE(dy, 5) << i;
    EXPECT_LE(std::abs(places[i][0] - gx) + std::abs(places[i][1] - gy),
              std::abs(places[i - 1][0] - gx) + std::abs(places[i - 1][1] - gy))
        << i;
  }
  // The view drew it on its new cell.
  const auto stepped = std::count(calls.begin(), calls.end(), "update_world");
  play_until([&] { return std::count(calls.begin(), calls.end(), "update_world") >= stepped + 2; }, 60000);
  EXPECT_NE(cell_pixels(goal), empty_goal);
}

}  // namespace
