// calculate_waypoints and what it decides on its own: the goal, the re-plan
// escalation, the straight walk's outcome, the parking of long
// computations, the grid search and the failure outcome.
#include "movement/path_planner.h"

#include <algorithm>
#include <cstdlib>

#include "app/call_log.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "movement/cannot_get_there.h"
#include "movement/grid_search.h"
#include "movement/marker_tile.h"
#include "movement/member_places.h"
#include "movement/path_planner_internal.h"
#include "movement/path_requests.h"
#include "movement/unit_side_record.h"
#include "net/network.h"
#include "platform/window.h"
#include "view/unit_facing.h"
#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace planner {

namespace {

constexpr std::uint16_t route_changed = 0x1000;
constexpr int stuck_after = 21;
constexpr int grid_search_reach = 30;  // cells in each axis

bool planner_network_master() { return network_mode != 0 && own_machine_index == 0; }

// Tiles 669..722 and 411..426, which the planner keeps out of when neither
// end of the walk lies on one.
bool avoided_tile(std::int32_t cell) {
  if (!cell_in_map(cell)) return false;
  const int t = tile_plane[cell];
  return (t >= 669 && t <= 722) || (t >= 411 && t <= 426);
}

int region_of(std::int32_t cell) { return cell_in_map(cell) ? region_plane[cell] : 0; }

// A member's place in the formation, (dx, dy) from the clicked cell, or
// the last cell before it on the line from the clicked cell when a wall or
// a cliff lies between: the member stands on the clicked cell's side, not
// round on the far side by a door (or in the wall) on its own. Places over
// water stay as they are: a party sent to a bridge's end spreads over the
// bridge and the far bank. A clicked cell the unit cannot stand on (a hut,
// a tree) keeps the formation round it.
std::int32_t formation_place(int unit, std::int32_t col, std::int32_t row, std::int32_t dx, std::int32_t dy) {
  const std::int32_t saved = ignored_unit;
  ignored_unit = unit;
  std::int32_t from = row * map_width + col;
  if (place_passable(from)) {
    const std::int32_t n = std::max(std::abs(dx), std::abs(dy));
    for (std::int32_t i = 1; i <= n; ++i) {
      // Rounded to the nearest cell, halves away from the clicked cell.
      const auto along = [&](std::int32_t d) { return (2 * d * i + (d < 0 ? -n : n)) / (2 * n); };
      const std::int32_t to = (row + along(dy)) * map_width + col + along(dx);
      if (!place_passable(to) || step_heights_refused(from, to)) break;
      from = to;
    }
  } else {
    from += dy * map_width + dx;
  }
  ignored_unit = saved;
  return from;
}

// The goal handed in, after the formation offset; the unit's own cell for a
// goal off the map.
std::int32_t offset_goal(int unit, unit_record& u, std::int32_t target) {
  std::int32_t col = 0, row = 0;
  cell_xy(target, col, row);
  if (path_in_formation == 0) {
    u.formation_state = 0;
    return target;
  }
  const int leader = path_group_leader;
  if (leader < 0 || leader >= unit_slots) return target;
  const unit_record& l = unit_table[std::size_t(leader)];
  const std::int32_t dx = std::int32_t(u.formation_index) - l.formation_index;
  const std::int32_t dy = std::int32_t(u.formation_leader) - l.formation_leader;
  if (placing_members()) return member_place(unit, target, dx, dy);
  if (col + dx < 2 || col + dx > map_width - 2 || row + dy < 2 || row + dy > map_height - 2) return target;
  return formation_place(unit, col, row, dx, dy);
}

// The grid search toward planned_target_cell, in the mode the map and the
// request ask for (the escalation forces a search but not the whole map),
// or over the whole map when `whole`; true when it gave the unit its
// waypoints.
bool try_grid_search(int unit, unit_record& u, bool whole) {
  path_request q{};
  q.width = map_width;
  q.height = map_height;
  // Positions come from files and peers: no overflow.
  q.start_x = std::int32_t((std::int64_t(u.x) + 12) / 25);
  q.start_y = std::int32_t((std::int64_t(u.y) + 12) / 25);
  q.goal_x = goal_col();
  q.goal_y = goal_row();
  ignored_unit = unit;
  // A goal nobody can stand on (a flag's pole, a tree) is searched for by
  // the free cell beside it that the walk was given: the search never
  // reached the goal itself, and the party clicked home onto its flag
  // went round by the line-and-wall follower.
  if (is_cell_blocked(planned_target_cell) != 0 && is_cell_usable(planned_target_cell) == 0) {
    std::int64_t moved = -1;
    if (pixel_cell_in_map(u.dest_x, u.dest_y, &moved) && moved != planned_target_cell) {
      q.goal_x = std::int32_t(moved % map_width);
      q.goal_y = std::int32_t(moved / map_width);
    }
  }
  const bool whole_map = (marker_tile_present != 0 && underground == 0) || path_forced != 0;
  const int mode = whole ? 39 | search_far : whole_map ? 39 : 23;
  if (whole) note_call("whole_map_search", unit);
  grid_inner_border = ((u.side == 0 && u.inside_state == 0) || u.side == 3) ? 1 : 0;
  if (!find_path(q, mode)) return false;

  const auto& p = path_waypoints();
  const int n = path_waypoint_count();
  int copied = 0;
  for (int i = 1; i < n && copied < waypoint_slots; ++i, ++copied) {
    waypoint& w = u.waypoints[copied];
    w.cell = p[std::size_t(i)][1] * map_width + p[std::size_t(i)][0];
    w.x = p[std::size_t(i)][0] * 25;
    w.y = p[std::size_t(i)][1] * 25;
    w.wait = 0;
  }
  if (copied == 0) return false;
  u.last_waypoint = std::uint8_t(copied - 1);
  u.waypoint_index = 0;
  u.dest_x = u.waypoints[0].x;
  u.dest_y = u.waypoints[0].y;
  if (planner_network_master()) u.change_bits |= route_changed;
  u.moving = 1;
  u.step_x = goal_col() * 25;
  u.step_y = goal_row() * 25;
  u.target_cell = planned_target_cell;
  u.path_state = 0;
  planning_failures[std::size_t(unit)] = 0;
  path_avoid_flags = 0;
  return true;
}

}  // namespace

bool cell_xy(std::int32_t cell, std::int32_t& col, std::int32_t& row) {
  if (map_width <= 0 || !cell_in_map(cell)) {
    col = row = -1;
    return false;
  }
  col = cell % map_width;
  row = cell / map_width;
  return true;
}

std::int32_t goal_col() { return map_width > 0 ? planned_target_cell % map_width : 0; }
std::int32_t goal_row() { return map_width > 0 ? planned_target_cell / map_width : 0; }

bool failure_on_hold = false;
bool failure_held = false;

void give_up_planning(int unit, bool clear_blocked_steps) {
  if (failure_on_hold) {
    failure_held = true;
    return;
  }
  unit_record& u = unit_table[std::size_t(unit)];
  // The cell it stood on before the simulated walks moved it.
  u.dest_x = u.step_x = (saved_pos_x / 25) * 25;
  u.dest_y = u.step_y = (saved_pos_y / 25) * 25;
  if (planner_network_master()) u.change_bits |= route_changed;
  u.waypoint_index = 0;
  u.last_waypoint = 0;
  if (clear_blocked_steps) u.move_state = 0;
  say_cannot_get_there(unit);
}

void count_planning_failure(int unit) {
  if (failure_on_hold) {
    failure_held = true;
    return;
  }
  std::int8_t& n = planning_failures[std::size_t(unit)];
  if (n < 127) ++n;
  if (n >= stuck_after) report_unit_stuck(unit);
}

void place_unit_at(int unit, std::int32_t col, std::int32_t row) {
  unit_record& u = unit_table[std::size_t(unit)];
  u.x = col * 25;
  u.y = row * 25;
}

}  // namespace planner

using namespace planner;

void calculate_waypoints(int unit) {
  if (unit < 0 || unit >= unit_slots || map_width <= 0 || map_height <= 0 || map_cell_count <= 0) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.boat_plus_one != 0) return;
  // A unit off the map (its position from a file) has no cell to walk
  // from, nor one to fall back on as its goal.
  if (!cell_in_map(u.cell)) return;
  mark_home_fort_leaver(unit);
  if (developer_mode == 3) plat::set_window_text(main_view_window, "Waypoint Calculation");

  // The goal, offset for a member of a moving group.
  const std::int32_t target = cell_in_map(path_target_cell) ? path_target_cell : u.cell;
  planned_target_cell = offset_goal(unit, u, target);
  if (planned_target_cell < 1 || planned_target_cell >= map_cell_count) planned_target_cell = u.cell;

  // Enemies and animals (every unit in a network game) escalate: the second
  // call in a row searches the grid whatever the distance, the third gives up.
  bool escalated = false;
  if (network_mode != 0 || u.side == 1 || u.side == 2) {
    u.path_state = std::uint8_t(u.path_state + 1);
    if (u.path_state == 2) escalated = true;
    if (u.path_state > 2) {
      u.path_state = 0;
      planned_target_cell = u.cell;
    }
  }

  for (waypoint_list_entry& e : waypoint_list) e = {empty_entry, 0, 0, 0};
  waypoint_count = 0;
  init_guide_line(unit);
  std::int32_t col = 0, row = 0;
  cell_xy(u.cell, col, row);
  put_entry(0, u.cell, col, row);
  probe_cell = u.cell;

  u.dest_x = goal_col() * 25;
  u.dest_y = goal_row() * 25;
  find_free_cell_near_target(unit);
  u.step_x = u.dest_x;
  u.step_y = u.dest_y;
  u.last_waypoint = 0;
  update_unit_facing(unit);
  search_heading = u.facing;

  path_avoid_flags = 0;
  if (!avoided_tile(u.cell) && !avoided_tile(planned_target_cell)) path_avoid_flags |= 1;

  if (test_straight_walk(unit) == 0) {
    u.moving = 1;
    u.wait_counter = 0;
    u.step_x = goal_col() * 25;
    u.step_y = goal_row() * 25;
    u.target_cell = planned_target_cell;
    planning_failures[std::size_t(unit)] = 0;
    path_avoid_flags = 0;
    return;
  }

  u.x = saved_pos_x;
  u.y = saved_pos_y;
  u.facing = std::uint8_t(saved_facing);
  if (region_of(u.cell) == 0 && region_of(planned_target_cell) == 0) path_avoid_flags |= 2;

  // One long computation per world step for own units and allies: a later
  // one waits in the unit's side record. A member of the player's group
  // order keeps his own place; any other request waits with the goal
  // without the offset. (Members parked with the clicked cell all made for
  // it, and those who came after the first stopped short on the way.)
  if (long_path_done != 0 && (u.side == 0 || u.side == 3)) {
    const std::int32_t parked = placing_members() ? planned_target_cell : target;
    unit_side_record& r = unit_side_records[std::size_t(unit)];
    r.pending_path = 1;
    r.pending_goal = parked;
    if (path_forced != 0) r.pending_forced = 1;
    u.step_x = (parked % map_width) * 25;
    u.step_y = (parked / map_width) * 25;
    u.target_cell = parked;
    path_avoid_flags = 0;
    return;
  }
  long_path_done = 1;

  const bool searcher = u.side == 0 || u.side == 3 || escalated || path_forced != 0;
  const bool near = std::abs(goal_col() - u.x / 25) < grid_search_reach &&
                    std::abs(goal_row() - u.y / 25) < grid_search_reach;
  if (searcher && (near || escalated || path_forced != 0)) {
    if (try_grid_search(unit, u, false)) return;
    count_planning_failure(unit);
  }
  // Own units and allies whose goal lies far, or whose short search failed,
  // search the whole map before they follow walls: the follower alone took
  // a party in a fort out by its small gate and round the walls, its main
  // gate open the short way.
  if ((u.side == 0 || u.side == 3) && try_grid_search(unit, u, true)) return;
  follow_walls(unit);
  path_avoid_flags = 0;
}
