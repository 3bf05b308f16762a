#include "movement/side_stepping.h"

#include <cstdlib>
#include <utility>

#include "movement/collisions.h"
#include "movement/free_neighbour_cell.h"
#include "movement/path_requests.h"
#include "movement/unit_side_record.h"
#include "movement/unit_actions.h"
#include "movement/unit_cells.h"
#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// The last waypoint index a side-step may still add to: one more entry
// must fit in the 25 places.
constexpr int last_pushable_waypoint = waypoint_slots - 2;

bool side_present_slot(int s) { return s >= 0 && s < unit_slots && unit_table[std::size_t(s)].status == 0; }

// A cell the blocker can step onto: off the map's outer band, no big height
// step from where it stands, free, not water.
bool side_cell_usable(std::int64_t col, std::int64_t row, std::int32_t from) {
  if (col < 1 || col > std::int64_t(map_width) - 3 || row < 1 || row > std::int64_t(map_height) - 3) return false;
  const std::int32_t cell = std::int32_t(row * map_width + col);
  if (!cell_in_map(cell)) return false;
  if (!underground && cell_in_map(from) && std::abs(int(height_plane[cell]) - int(height_plane[from])) >= 6)
    return false;
  return !is_cell_blocked(cell) && occupancy_plane[cell] == 0 && !is_cell_usable(cell);
}

// Another present unit whose centre is this cell.
bool cell_shared(int unit, std::int32_t cell) {
  const int used = unit_count < 0 ? 0 : unit_count > unit_slots ? unit_slots : unit_count;
  for (int s = 0; s < used; ++s)
    if (s != unit && unit_table[std::size_t(s)].status == 0 && unit_table[std::size_t(s)].cell == cell) return true;
  return false;
}

// The unit stops where it stands. Two friends that ran into one cell would
// each stop on it and bump into each other for ever: one told to stop on a
// cell another holds takes the first free cell round it instead.
void stop_on_own_cell(int unit) {
  const std::int32_t cell = unit_table[std::size_t(unit)].cell;
  path_target_cell = cell;
  if (cell_in_map(cell) && map_width > 0 && cell_shared(unit, cell)) {
    const std::int64_t col = cell % map_width, row = cell / map_width;
    for (std::size_t k = 0; k < 8; ++k) {
      const std::int64_t c = col + neighbour_offsets[k][0], r = row + neighbour_offsets[k][1];
      if (!side_cell_usable(c, r, cell)) continue;
      path_target_cell = std::int32_t(r * map_width + c);
      break;
    }
  }
  plan_unit_path(unit);
}

// The direction of each neighbour (column and row offsets + 1); 99 itself.
constexpr int neighbour_directions[3][3] = {{6, 8, 10}, {4, 99, 12}, {2, 0, 14}};

// The side cells of a direction d: the offset across it, then its opposite.
struct offset {
  int dx, dy;
};
offset side_offset(int d) {
  switch (d) {
    case 0: return {1, 0};
    case 2: return {1, 1};
    case 4: return {0, 1};
    case 6: return {-1, 1};
    case 8: return {-1, 0};
    case 10: return {-1, -1};
    case 12: return {0, -1};
    default: return {1, -1};  // 14
  }
}


// Whether the offset (dx, dy) from a unit walking with `facing` (16
// headings, 0 south, 4 west, 8 north, 12 east) points back the way it came,
// within 45 degrees.
bool behind_walker(const offset& o, int facing) {
  const int h = neighbour_directions[o.dy + 1][o.dx + 1];
  if (h == 99 || facing < 0 || facing > 15) return false;
  const int apart = (h - (facing + 8) + 32) % 16;
  return apart <= 2 || apart >= 14;
}

}  // namespace

void swap_unit_positions(int a, int b) {
  if (a < 0 || a >= unit_slots || b < 0 || b >= unit_slots) return;
  unit_record& ua = unit_table[std::size_t(a)];
  unit_record& ub = unit_table[std::size_t(b)];
  std::swap(ua.x, ub.x);
  std::swap(ua.y, ub.y);
  std::swap(ua.cell, ub.cell);
  // Two bound for one cell settle there: a stops where it now stands. Far
  // from that cell (a group's members all bound for the goal of the order)
  // a walks on.
  if (ua.target_cell == ub.target_cell && near_destination(a)) stop_on_own_cell(a);
}

int direction_to_unit(int a, int b) {
  if (a < 0 || a >= unit_slots || b < 0 || b >= unit_slots || map_width <= 0) return 99;
  const std::int32_t ca = unit_table[std::size_t(a)].cell, cb = unit_table[std::size_t(b)].cell;
  if (!cell_in_map(ca) || !cell_in_map(cb)) return 99;
  // Columns and rows, so that no neighbour is found across the map's edge.
  std::int64_t dx = cb % map_width - ca % map_width, dy = cb / map_width - ca / map_width;
  if (dy == 0 && (dx == 2 || dx == -2)) dx /= 2;
  else if (dx == 0 && (dy == 2 || dy == -2)) dy /= 2;
  if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return 99;
  return neighbour_directions[dy + 1][dx + 1];
}

bool push_current_destination(int unit) {
  if (unit < 0 || unit >= unit_slots) return false;
  unit_record& w = unit_table[std::size_t(unit)];
  if (w.last_waypoint > last_pushable_waypoint) return false;
  if (w.last_waypoint == 0) {
    // A walk without a route: the list and the current index are what an
    // older route left. The target becomes the current waypoint as well as
    // the next one, so that a second side-step before this one is done
    // keeps the target rather than a point of that older route.
    const waypoint target{cell_at_pixel(w.dest_x, w.dest_y), w.dest_x, w.dest_y, 20, {0, 0}};
    w.waypoint_index = 0;
    w.waypoints[0] = target;
    w.waypoints[1] = target;
    w.last_waypoint = 1;
    return true;
  }
  for (int i = w.last_waypoint; i >= w.waypoint_index; --i) {
    w.waypoints[i + 1] = w.waypoints[i];
    w.waypoints[i + 1].wait = 8;
  }
  ++w.last_waypoint;
  return true;
}

bool ask_blocker_to_step_aside(int unit) {
  if (unit < 0 || unit >= unit_slots || !side_present_slot(colliding_unit)) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  unit_record& w = unit_table[std::size_t(colliding_unit)];
  if (w.last_waypoint > last_pushable_waypoint) return false;
  const int d = direction_to_unit(unit, colliding_unit);
  if (d == 99) {
    // Not neighbours: the two may walk through each other.
    u.formation_state = w.formation_state = 1;
    return false;
  }
  const offset o = side_offset(d);
  ignored_unit = unit;
  const std::int64_t col = w.cell % map_width, row = w.cell / map_width;
  for (int sign : {1, -1}) {
    const std::int64_t c = col + sign * o.dx, r = row + sign * o.dy;
    // A walker is never sent back the way it came: it would come again and
    // ask the same of the unit that sent it, and two friends could take
    // turns sending each other back for ever.
    if (w.moving != 0 && behind_walker(offset{sign * o.dx, sign * o.dy}, w.facing)) continue;
    if (!side_cell_usable(c, r, w.cell)) continue;
    if (!push_current_destination(colliding_unit)) return false;
    w.dest_x = std::int32_t(c * 25);
    w.dest_y = std::int32_t(r * 25);
    u.wait_counter = 8;
    return true;
  }
  return false;
}

bool replan_and_hold(int unit, int mode) {
  if (unit < 0 || unit >= unit_slots) return true;
  unit_record& u = unit_table[std::size_t(unit)];
  ring_slot_taken.fill(0);
  if (mode == 1) {
    path_target_cell = goal_pixel_cell(unit);
  } else if (mode == 3 || mode == 4) {
    // Toward the unit it attacks or follows. One walking on an order of its
    // own keeps to its goal: its target unit is whoever a past fight left
    // there (or slot 0, the leader), and a member sent through a door who
    // met a friend fighting inside walked back out to that unit's cell.
    const bool walking = u.action == ACTION_WALK || u.action == ACTION_WALK_TO_PICK_UP;
    path_target_cell = !walking && side_present_slot(u.target_unit) ? unit_table[u.target_unit].cell : u.target_cell;
  }
  plan_follower_path(unit);
  u.companion_state = 10;
  return true;
}

bool give_way_on_shared_target(int a, int b) {
  if (a < 0 || a >= unit_slots || b < 0 || b >= unit_slots) return false;
  // Two walkers also share when their goals meet on one cell although their
  // orders differ (a goal moved beside an occupied one): else each would
  // ask the other to step aside for ever.
  const std::int32_t goal = goal_pixel_cell(a);
  const bool same_goal = goal >= 0 && goal == goal_pixel_cell(b);
  if (unit_table[std::size_t(a)].target_cell != unit_table[std::size_t(b)].target_cell && !same_goal) return false;
  bool stopped = false;
  for (int s : {a, b}) {
    if (!near_destination(s)) continue;
    stop_on_own_cell(s);
    stopped = true;
  }
  return stopped;
}

// Near the goal of the whole walk (step_x, step_y), not the next waypoint:
// on a route the waypoint is always near, and a walker that bumped a
// friend at the start of a long march would stop there for good. Nor is a
// goal near that lies beyond a wall: a walker with a corner of its route
// still ahead (round the wall, through its door), or whose route waits its
// turn to be planned, stopped there would stay on the wrong side.
bool near_destination(int unit) {
  if (unit < 0 || unit >= unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (u.last_waypoint != 0 && u.waypoint_index < u.last_waypoint) return false;
  if (unit_side_records[std::size_t(unit)].pending_path != 0) return false;
  const std::int64_t dx = std::int64_t(u.x / 25) - u.step_x / 25, dy = std::int64_t(u.y / 25) - u.step_y / 25;
  return dx > -6 && dx < 6 && dy > -6 && dy < 6;
}
