/*
 * Judges a position the unit has already been moved to: the height change first, then the corners
 * leading its facing, then the map border. test_unit_step can raise a one-time notice, while
 * can_enter_cell answers the planner and leaves the unit's record alone. Both go through
 * leading_corners_passable, which leaves the global ignored_unit set to the unit. Neither moves a
 * refused unit back.
 */
#include "movement/step_passability.h"

#include <cstdlib>

#include "missions/tutorial_state.h"
#include "movement/unit_actions.h"
#include "movement/unit_cells.h"
#include "net/network.h"
#include "ui/string_notice.h"
#include "view/view_scrolling.h"
#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int free_walk_order = 17;  // walks wherever it is sent (recruits on the fort map)

// Heights of two cells 6 or more apart; cells off the map are not compared.
bool too_steep(std::int32_t a, std::int32_t b) {
  // Heights 10 and 4 are too steep, 10 and 5 are not. The map test must come first, since a cell
  // of -1 would index outside height_plane.
  if (underground || !cell_in_map(a) || !cell_in_map(b)) return false;
  return std::abs(int(height_plane[a]) - int(height_plane[b])) >= 6;
}

// A unit of kind 32 refuses a building tile once, with a notice.
bool refuses_building_once(unit_record& u, std::int32_t centre) {
  if (u.sprite_code != 32 || tile_class_of_cell(centre) == 0 || u.level_flag_c != 0) return false;
  // Set so that the next test passes: the unit is refused once until level_flag_c is cleared.
  u.level_flag_c = 1;
  show_string_notice(20527, 20009);
  return true;
}

bool held_inside_border(const unit_record& u) {
  // Comes before the order test, so a network game holds even units under order 17.
  if (network_mode != 0) return true;
  if (u.order_code == free_walk_order) return false;
  return (u.side == 0 && u.inside_state == 0) || u.side == 3 || u.selected != 0;
}

}  // namespace

bool cell_passable(std::int32_t cell) { return !is_cell_blocked(cell) || is_cell_usable(cell); }

bool leading_corners_passable(int unit) {
  if (unit < 0 || unit >= unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  ignored_unit = unit;
  const box_cells c = cells_of_box(u.x, u.y);
  const int f = u.facing;
  if (f >= 1 && f <= 3) return cell_passable(c.bottom_left);
  if (f >= 5 && f <= 7) return cell_passable(c.top_left);
  if (f >= 9 && f <= 11) return cell_passable(c.top_right);
  if (f >= 13 && f <= 15) return cell_passable(c.bottom_right);
  return cell_passable(c.top_left) && cell_passable(c.top_right) && cell_passable(c.bottom_left) &&
         cell_passable(c.bottom_right);
}

int test_unit_step(int unit) {
  if (unit < 0 || unit >= unit_slots) return STEP_REFUSED;
  unit_record& u = unit_table[std::size_t(unit)];
  const box_cells c = cells_of_box(u.x, u.y);
  // drawn_x / drawn_y hold the position before the last completed step.
  const std::int32_t before = cells_of_box(u.drawn_x, u.drawn_y).centre;
  if (too_steep(c.centre, before)) return STEP_TOO_STEEP;
  if (!leading_corners_passable(unit)) return STEP_REFUSED;
  // Follows the corner test so that a blocked step does not use up the one refusal.
  if (refuses_building_once(u, c.centre)) return STEP_REFUSED;
  if (u.action == ACTION_ROUTED) return STEP_ALLOWED;
  if (held_inside_border(u) && !unit_inside_border(unit)) return STEP_REFUSED;
  return STEP_ALLOWED;
}

bool can_enter_cell(int unit, std::int32_t from_cell) {
  if (unit < 0 || unit >= unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  const box_cells c = cells_of_box(u.x, u.y);
  if (c.centre < 0) return false;
  if (too_steep(c.centre, from_cell)) return false;
  if (!leading_corners_passable(unit)) return false;
  // Goes by side and order alone; selection, network mode and a rout count only in test_unit_step.
  if ((u.side == 0 || u.side == 3) && u.order_code != free_walk_order && !unit_inside_border(unit)) return false;
  return true;
}

bool unit_inside_border(int unit) {
  if (unit < 0 || unit >= unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  const std::int64_t x = u.x, y = u.y;
  // On a map 100 wide, x may run from 25 to 2450, which is columns 1 to 98. Negative pixels divide
  // to 0 or less and fail here.
  if (y / 25 < 1 || x / 25 < 1) return false;
  if ((x + 24) / 25 >= std::int64_t(map_width) - 1 || (y + 24) / 25 >= std::int64_t(map_height) - 1) return false;
  if (tutorial_mode == 1 && (x + 24) / 25 >= std::int64_t(tutorial_map_width) - 1) return false;
  return true;
}
