// Units that keep failing to find a route, and the home fort's marking of
// units that leave it.
#include <cstdio>

#include "app/error_boxes.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "combat/damage.h"
#include "movement/path_planner.h"
#include "movement/path_requests.h"
#include "platform/messages.h"
#include "ui/centre_view.h"
#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

void report_unit_stuck(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  // Starts the count afresh, whichever way the unit is dealt with below.
  planning_failures[std::size_t(unit)] = 0;
  if (developer_mode == 3) {
    char text[64];
    std::snprintf(text, sizeof text, "Character %d is stuck in a loop.", unit);
    message_box_flagged(main_view_window, text, "Movement problem", plat::MB_OK | plat::MB_TASKMODAL);
    centre_view_on_unit(unit, 1);
  }
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.side == 2) {
    // An animal out of view only changes status; one in view goes through damage_unit with its
    // health already 0.
    if (!is_on_screen(unit)) {
      u.status = 1;
    } else {
      u.health = 0;
      damage_unit(unit, 201);
    }
    return;
  }
  // A cell is 25 pixels, so the unit shifts one cell up and left. An axis at 25 or less stays put,
  // which keeps the result at 1 or more: 26 becomes 1.
  if (u.y > 25) u.y -= 25;
  if (u.x > 25) u.x -= 25;
}

namespace {

struct box {
  int x0, y0, x1, y1;
};
constexpr box british_fort[] = {{62, 117, 102, 141}, {102, 127, 113, 141}};
constexpr box french_fort[] = {{67, 88, 99, 118}, {84, 118, 99, 128}, {83, 82, 99, 91}};

template <std::size_t N>
bool in_fort(const box (&boxes)[N], std::int64_t col, std::int64_t row) {
  // Edges are inclusive and the boxes form a union: column 105, row 130 misses the first British
  // box but lies in the second.
  for (const box& b : boxes)
    if (col >= b.x0 && col <= b.x1 && row >= b.y0 && row <= b.y1) return true;
  return false;
}

}  // namespace

void mark_home_fort_leaver(int unit) {
  // Only the home-fort map reads the marking; elsewhere the bits would
  // spoil the unit's order.
  if (unit < 0 || unit >= unit_slots || base_mode == 0 || map_width <= 0) return;
  unit_record& u = unit_table[std::size_t(unit)];
  const std::int64_t col = u.x / 25, row = u.y / 25;
  // path_target_cell must already hold this unit's goal. The map_width check above rules out a
  // division by zero.
  const std::int64_t goal_col = path_target_cell % map_width, goal_row = path_target_cell / map_width;
  const bool french = local_side() == 1;
  if (french) {
    if (u.cell == 22062 || u.cell == 27091) return;
    // The bits join those already set: order 0 becomes 19, order 4 becomes 23.
    if (in_fort(french_fort, col, row) && !in_fort(french_fort, goal_col, goal_row)) u.order_code |= 0x13;
  } else {
    if (u.cell == 24660 || u.cell == 29477) return;
    if (in_fort(british_fort, col, row) && !in_fort(british_fort, goal_col, goal_row)) u.order_code |= 0x13;
  }
}
