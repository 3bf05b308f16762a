// The line-and-wall follower: from where the straight walk stopped, follow
// the obstacle's edge with one hand on it until the line to the goal is met
// again, then try the straight walk once more. The list of corners it
// commits is then shortened and copied into the unit.
#include <cstdlib>

#include "movement/path_planner_internal.h"
#include "movement/path_requests.h"
#include "net/network.h"
#include "view/unit_facing.h"
#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace planner {

int search_heading = 0;
std::uint8_t wall_side = 0;
std::uint8_t skip_loop_check = 0;

namespace {

constexpr int iteration_limit = 800;
constexpr std::int32_t last_entry = waypoint_list_slots - 1;  // 199

// A write past the list's end was refused: the follower stops.
bool list_full = false;
// The trace gave the unit a route.
bool route_stored = false;

waypoint_list_entry& head() { return waypoint_list[std::size_t(waypoint_count)]; }

std::int32_t cell_at(std::int32_t col, std::int32_t row) {
  if (col < 0 || row < 0 || col >= map_width || row >= map_height) return -1;
  return row * map_width + col;
}

bool off_map(std::int32_t col, std::int32_t row) {
  return col < 0 || row < 0 || col >= map_width || row >= map_height;
}

// The head one cell along a main heading; other headings do not move.
void advance_path_heading(waypoint_list_entry& h, int heading) {
  switch (heading & 15) {
    case 0: ++h.row; break;
    case 4: --h.column; break;
    case 8: --h.row; break;
    case 12: ++h.column; break;
    default: return;
  }
  h.cell = cell_at(h.column, h.row);
}

void turn_toward_wall() { search_heading = (search_heading + (wall_side == 0 ? -4 : 4)) & 15; }
void turn_away_from_wall() { search_heading = (search_heading + (wall_side == 0 ? 4 : -4)) & 15; }
void turn_path_heading_back() { search_heading = (search_heading + 8) & 15; }

// The head may enter its cell from `from`: no height step of 6 or more on
// the surface, not blocked (or usable by the unit).
bool path_step_allowed(int unit, std::int32_t from, std::int32_t to) {
  if (to < 0) return false;
  ignored_unit = unit;
  if (!underground && std::abs(int(cell_height(to)) - int(cell_height(from))) >= 6) return false;
  return !(is_cell_blocked(to) && !is_cell_usable(to));
}

// The head left the allowed band: one cell inside the edges, or the map
// itself for enemies in single play.
bool path_cell_outside_border(int unit, const waypoint_list_entry& h) {
  if (off_map(h.column, h.row)) return true;
  if (network_mode == 0 && unit_table[std::size_t(unit)].side == 1) return false;
  return h.column < 1 || h.column > map_width - 2 || h.row < 1 || h.row > map_height - 2;
}

bool path_revisits_cell() {
  for (std::int32_t i = 0; i < waypoint_count; ++i)
    if (waypoint_list[std::size_t(i)].cell == head().cell) return true;
  return false;
}

// Commits P as a corner: it stays at waypoint_count, and the new head,
// already moved to its cell, follows it.
bool commit_corner(const waypoint_list_entry& p) {
  const waypoint_list_entry moved = head();
  head() = p;
  if (!put_entry(waypoint_count + 1, moved.cell, moved.column, moved.row)) return false;
  ++waypoint_count;
  return true;
}

void remove_path_entries(std::int32_t first, std::int32_t count) {
  for (std::int32_t i = first; i < waypoint_list_slots; ++i) {
    const std::int32_t from = i + count;
    waypoint_list[std::size_t(i)] = from < waypoint_list_slots ? waypoint_list[std::size_t(from)]
                                                               : waypoint_list_entry{empty_entry, 0, 0, 0};
  }
}

}  // namespace

bool put_entry(std::int32_t index, std::int32_t cell, std::int32_t col, std::int32_t row) {
  if (index < 0 || index > last_entry) {
    list_full = true;
    return false;
  }
  waypoint_list[std::size_t(index)] = {cell, col, row, waypoint_list[std::size_t(index)].position};
  return true;
}

void put_probe_entry(std::int32_t index) {
  std::int32_t col = 0, row = 0;
  cell_xy(probe_cell, col, row);
  put_entry(index, probe_cell, col, row);
}

bool choose_follow_heading(int unit) {
  const waypoint_list_entry start = head();
  const std::int32_t gc = goal_col(), gr = goal_row();
  int first_main = -1, chosen = -1;
  std::int64_t best = 9999999;
  int h = search_heading;
  for (int i = 0; i < 16; ++i) {
    h = (h + 15) & 15;
    if (h % 4 != 0) continue;
    if (first_main < 0) first_main = h;
    waypoint_list_entry probe = start;
    advance_path_heading(probe, h);
    if (off_map(probe.column, probe.row) || !path_step_allowed(unit, start.cell, probe.cell)) continue;
    if (avoid_occupied_cells != 0 && occupancy_plane[probe.cell] != 0) continue;
    const std::int64_t dc = probe.column - gc, dr = probe.row - gr;
    const std::int64_t d = dc * dc + dr * dr;
    if (d < best) {
      best = d;
      chosen = h;
    }
  }
  if (chosen < 0) {
    give_up_planning(unit, true);
    return false;
  }
  advance_path_heading(head(), chosen);
  search_heading = chosen;
  wall_side = (chosen == first_main || chosen == ((first_main - 4) & 15)) ? 1 : 0;
  return true;
}

bool follow_obstacle_step(int unit) {
  const waypoint_list_entry p = head();
  const int h0 = search_heading;
  enum class move { allowed, outside, refused };
  auto try_move = [&](void (*turn)()) {
    head() = p;
    search_heading = h0;
    if (turn) turn();
    advance_path_heading(head(), search_heading);
    if (path_cell_outside_border(unit, head())) return move::outside;
    return path_step_allowed(unit, p.cell, head().cell) ? move::allowed : move::refused;
  };
  bool reverse = false;
  switch (try_move(turn_toward_wall)) {
    case move::allowed: return commit_corner(p);
    case move::outside: reverse = true; break;
    case move::refused: break;
  }
  if (!reverse) {
    switch (try_move(nullptr)) {
      case move::allowed: return false;  // on along the wall, no corner
      case move::outside: reverse = true; break;
      case move::refused: break;
    }
  }
  if (!reverse) {
    switch (try_move(turn_away_from_wall)) {
      case move::allowed: return commit_corner(p);
      case move::outside: reverse = true; break;
      case move::refused: break;
    }
  }
  if (reverse) wall_side ^= 1;  // the border was met: the other hand
  // Turn round.
  skip_loop_check = 1;
  if (try_move(turn_path_heading_back) == move::allowed) return commit_corner(p);
  return false;
}

void cut_path_at_nearest() {
  const std::int32_t gc = goal_col(), gr = goal_row();
  std::int64_t best = 999999;
  std::int32_t nearest = -1;
  for (std::int32_t i = 0; i < waypoint_count && i < waypoint_list_slots; ++i) {
    const waypoint_list_entry& e = waypoint_list[std::size_t(i)];
    const std::int64_t dc = e.column - gc, dr = e.row - gr;
    if (dc * dc + dr * dr < best) {
      best = dc * dc + dr * dr;
      nearest = i;
    }
  }
  waypoint_count = nearest;
}

void shorten_path(int unit) {
  unit_record& u = unit_table[std::size_t(unit)];
  for (std::int32_t i = 0; i < waypoint_count && waypoint_list[std::size_t(i)].cell != empty_entry; ++i) {
    std::int32_t skip = 0;
    for (std::int32_t j = i + 2; j < waypoint_count && waypoint_list[std::size_t(j)].cell != empty_entry; ++j) {
      place_unit_at(unit, waypoint_list[std::size_t(i)].column, waypoint_list[std::size_t(i)].row);
      u.dest_x = waypoint_list[std::size_t(j)].column * 25;
      u.dest_y = waypoint_list[std::size_t(j)].row * 25;
      update_unit_facing(unit);
      if (test_straight_walk(unit) == 0) skip = j - i - 1;
    }
    if (skip > 0) {
      remove_path_entries(i + 1, skip);
      waypoint_count -= skip;
    }
  }
}

void store_unit_path(int unit) {
  unit_record& u = unit_table[std::size_t(unit)];
  if (waypoint_count > waypoint_slots) waypoint_count = waypoint_slots;
  int copied = 0;
  for (std::int32_t i = 0; i < waypoint_count && waypoint_list[std::size_t(i)].cell != empty_entry; ++i) {
    waypoint_list_entry& e = waypoint_list[std::size_t(i)];
    if (e.cell == u.cell) continue;
    waypoint& w = u.waypoints[copied++];
    w.cell = e.cell;
    w.x = e.column * 25;
    w.y = e.row * 25;
    w.wait = 0;
    e.position = i;
    if (e.cell == planned_target_cell) break;
  }
  if (copied == 0) {
    give_up_planning(unit, false);
    count_planning_failure(unit);
    return;
  }
  u.last_waypoint = std::uint8_t(copied - 1);
  u.waypoint_index = 0;
  u.dest_x = u.waypoints[0].x;
  u.dest_y = u.waypoints[0].y;
  if (network_mode != 0 && own_machine_index == 0) u.change_bits |= 0x1000;
  u.moving = 1;
  u.step_x = goal_col() * 25;
  u.step_y = goal_row() * 25;
  u.target_cell = planned_target_cell;
  u.move_state = 0;
  u.wait_counter = 0;
  planning_failures[std::size_t(unit)] = 0;
  route_stored = true;
}

namespace {

void trace_walls(int unit) {
  unit_record& u = unit_table[std::size_t(unit)];
  list_full = false;
  route_stored = false;
  // The contact cell where the straight walk stopped, and the head on it.
  ++waypoint_count;
  put_probe_entry(waypoint_count);
  ++waypoint_count;
  put_probe_entry(waypoint_count);
  reset_guide_line();
  if (!choose_follow_heading(unit)) {
    count_planning_failure(unit);
    return;
  }
  const int first_heading = search_heading;
  const std::uint8_t first_side = wall_side;
  int restarts = 0;
  bool after_restart = false;
  skip_loop_check = 0;
  bool ended = false;  // no route: straight to the end
  for (int iteration = 1; iteration < iteration_limit; ++iteration) {
    if (!after_restart && head().cell == u.cell && waypoint_count > 4) {
      if (++restarts == 2) {
        cut_path_at_nearest();
        break;
      }
      // Back to the first contact with the other hand on the wall.
      for (std::int32_t i = 2; i < waypoint_list_slots; ++i) waypoint_list[std::size_t(i)] = {empty_entry, 0, 0, 0};
      waypoint_count = 1;
      search_heading = (first_heading + 8) & 15;
      wall_side = std::uint8_t(first_side ^ 1);
      iteration = 0;
      after_restart = true;
    } else {
      after_restart = false;
    }
    if (waypoint_count >= last_entry) {
      cut_path_at_nearest();
      break;
    }
    if (waypoint_count % 50 == 0) {
      if (skip_loop_check != 0) {
        skip_loop_check = 0;
      } else if (path_revisits_cell()) {
        cut_path_at_nearest();
        break;
      }
    }
    if (head().cell == planned_target_cell) {
      ++waypoint_count;
      break;
    }
    const bool corner = follow_obstacle_step(unit);
    if (list_full) {
      cut_path_at_nearest();
      break;
    }
    if (corner && waypoint_count >= last_entry) break;
    if (head_on_guide_line()) {
      // The line point is committed; the walk starts from it.
      probe_cell = head().cell;
      if (++waypoint_count >= last_entry) break;
      const waypoint_list_entry& line_point = waypoint_list[std::size_t(waypoint_count - 1)];
      place_unit_at(unit, line_point.column, line_point.row);
      update_unit_facing(unit);
      search_heading = u.facing;
      if (test_straight_walk(unit) == 0) {
        ++waypoint_count;
        put_probe_entry(waypoint_count);
        ++waypoint_count;
        break;
      }
      put_probe_entry(waypoint_count);
      ++waypoint_count;
      put_probe_entry(waypoint_count);
      if (list_full) {
        cut_path_at_nearest();
        break;
      }
      if (!choose_follow_heading(unit)) {
        cut_path_at_nearest();
        ended = true;
        break;
      }
      reset_guide_line();
    }
    if (waypoint_count >= last_entry) break;
  }
  if (!ended && waypoint_count > last_entry - 1) cut_path_at_nearest();
  if (waypoint_count == -1) {
    give_up_planning(unit, false);
    count_planning_failure(unit);
    return;
  }
  shorten_path(unit);
  store_unit_path(unit);
}

// A friend's cell beside the contact cell of a player's unit that only its
// occupant keeps the follower from taking.
bool friend_beside_contact(int unit) {
  if (avoid_occupied_cells == 0 || unit_table[std::size_t(unit)].side != 0) return false;
  std::int32_t col = 0, row = 0;
  if (!cell_xy(probe_cell, col, row)) return false;
  const waypoint_list_entry contact{probe_cell, col, row, 0};
  for (int h = 0; h < 16; h += 4) {
    waypoint_list_entry next = contact;
    advance_path_heading(next, h);
    if (off_map(next.column, next.row) || occupancy_plane[next.cell] == 0) continue;
    if (path_step_allowed(unit, probe_cell, next.cell)) return true;
  }
  return false;
}

}  // namespace

// Friends standing beside the contact cell count as walls when the first
// heading is chosen. When they leave the unit only its back to the real
// wall, the hand it keeps "on the wall" rests on a friend's cell, and the
// follower goes round in open ground back to its start and gives up: a
// member of the party in the middle of a row stopped against a wall could
// not be sent on, however often it was ordered. A trace that ends without
// any route is traced again with the friends' cells free, and only that
// second outcome counts; any other trace stands, run again as it was with
// what it says.
void follow_walls(int unit) {
  if (!friend_beside_contact(unit)) {
    trace_walls(unit);
    return;
  }
  const unit_record before = unit_table[std::size_t(unit)];
  const auto list = waypoint_list;
  const std::int32_t count = waypoint_count, probe = probe_cell;
  const int heading = search_heading;
  failure_on_hold = true;
  failure_held = false;
  trace_walls(unit);
  failure_on_hold = false;
  if (!failure_held) return;
  const bool routed = route_stored;
  unit_table[std::size_t(unit)] = before;
  waypoint_list = list;
  waypoint_count = count;
  probe_cell = probe;
  search_heading = heading;
  if (routed) {
    trace_walls(unit);  // the same trace from the same start, told
    return;
  }
  const std::uint8_t avoid = avoid_occupied_cells;
  avoid_occupied_cells = 0;
  trace_walls(unit);
  avoid_occupied_cells = avoid;
}

}  // namespace planner
