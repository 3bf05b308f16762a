/*
 * Finds a short path between two map cells and keeps it as a list of waypoints. find_path takes
 * over the request, checks it against the buffers and the map, and runs search, which moves nodes
 * from the open list to the closed one until the goal comes up; trace_path then follows the
 * parents back and writes the waypoints. The lists, the heap and the state of the cells live in
 * the shared path_buffers, so one search runs at a time. The result stays readable until the next
 * find_path call, which resets it first.
 */
#include "movement/grid_search.h"

#include <cstdlib>

#include "movement/path_buffers.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"

std::int32_t grid_inner_border = 0;

namespace {

constexpr int max_iterations = 2000;
constexpr int max_trace_cells = 199;
constexpr std::uint32_t no_total = 134217727;

std::array<std::array<std::int32_t, 2>, path_waypoint_slots> waypoints{};
int waypoint_total = 0;
std::int32_t expanded = 0;

// Kept between calls for modes that do not replace them.
std::int32_t start_x = 0, start_y = 0, goal_x = 0, goal_y = 0;

// The open node to expand next, kept so that the heap need not be asked when a new node is already
// known to come first. Once that node leaves the open list, valid is false and the heap decides.
struct best_cache {
  bool valid = false;
  std::int32_t slot = 0;
  std::uint32_t total = 0;
};

// A diagonal step shortens the Manhattan distance by 2, so half of it never exceeds the steps
// still needed: 5 columns and 3 rows give 4, while the way takes at least 5 steps.
std::uint32_t estimate(std::int32_t x, std::int32_t y) {
  return std::uint32_t((std::abs(x - goal_x) + std::abs(y - goal_y)) / 2);
}

// The heap of the open list, ordered by (total, slot): its smallest valid
// pair is the open node the slot-order scan would pick.
void heap_push(std::uint64_t key) {
  path_search_buffers& b = path_buffers;
  std::uint64_t* h = b.heap.get();
  std::int32_t i = b.heap_size++;
  while (i > 0) {
    const std::int32_t p = (i - 1) / 2;
    if (h[p] <= key) break;
    h[i] = h[p];
    i = p;
  }
  h[i] = key;
}

// Needs a heap that is not empty. The last key fills the gap at the root and sinks below smaller
// children; if it was the only key, nothing is written back.
void heap_pop() {
  path_search_buffers& b = path_buffers;
  std::uint64_t* h = b.heap.get();
  const std::uint64_t key = h[--b.heap_size];
  std::int32_t i = 0;
  for (;;) {
    std::int32_t c = 2 * i + 1;
    if (c >= b.heap_size) break;
    if (c + 1 < b.heap_size && h[c + 1] < h[c]) ++c;
    if (key <= h[c]) break;
    h[i] = h[c];
    i = c;
  }
  if (b.heap_size > 0) h[i] = key;
}

// The first open slot with the strictly smallest total; -1 when none.
std::int32_t smallest_open() {
  path_search_buffers& b = path_buffers;
  while (b.heap_size > 0) {
    const std::uint64_t key = b.heap[0];
    const auto slot = std::int32_t(key & 0xFFFFFFFFu);
    const path_node& n = b.open.nodes[std::size_t(slot)];
    // Nodes leave the open list without leaving the heap, so a key counts only while its slot is
    // in use with the same total. A key for slot 5 with total 12 is dropped once slot 5 holds
    // total 9.
    if (n.in_use && n.total == std::uint32_t(key >> 32) && n.total < no_total) return slot;
    heap_pop();
  }
  return -1;
}

// The next never-used slot, else the first free one; -1 when full.
std::int32_t free_slot(node_list& list) {
  if (list.high_water < list.slots) return list.high_water++;
  for (std::int32_t s = 0; s < list.slots; ++s)
    if (!list.nodes[std::size_t(s)].in_use) return s;
  return -1;
}

// Puts a node into a slot of a list; `where` is the cell's entry for it.
inline std::int32_t add_node(node_list& list, const path_node& node, bool open) {
  const std::int32_t slot = free_slot(list);
  if (slot < 0) return -1;
  path_node& n = list.nodes[std::size_t(slot)];
  // The copy brings along the in_use of its source, 0 for a fresh candidate, so the flag is set
  // after it.
  n = node;
  n.in_use = 1;
  path_search_buffers::cell_state& c =
      path_buffers.cells_state[std::size_t(node.row * path_buffers.width + node.column)];
  // The sign tells the list and the 1 keeps slot 0 apart from "not listed": slot 4 is 5 when open
  // and -5 when closed.
  c.where = open ? slot + 1 : -(slot + 1);
  c.total = node.total;
  ++list.live;
  return slot;
}

// The node's contents stay in the freed slot until it is used again, so children of a reopened
// closed node can still be traced through it.
inline void remove_node(node_list& list, std::int32_t slot) {
  path_node& n = list.nodes[std::size_t(slot)];
  path_buffers.cells_state[std::size_t(n.row * path_buffers.width + n.column)].where = 0;
  n.in_use = 0;
  --list.live;
}

std::int32_t add_open(const path_node& node, best_cache& cache) {
  const std::int32_t slot = add_node(path_buffers.open, node, true);
  if (slot < 0) return -1;
  // The total in the upper half makes it the first criterion; equal totals go to the lower slot.
  heap_push((std::uint64_t(node.total) << 32) | std::uint32_t(slot));
  if (cache.valid && node.total < cache.total) cache = {true, slot, node.total};
  return slot;
}

void remove_open(std::int32_t slot, best_cache& cache) {
  remove_node(path_buffers.open, slot);
  if (cache.valid && cache.slot == slot) cache.valid = false;
}

// The step from one cell to a neighbour is refused: a height step, or a
// blocked cell (asked once per cell and search).
inline bool step_refused(std::int32_t from, std::int32_t to, path_search_buffers::cell_state& c) {
  // The height test depends on both cells and runs for each step; the blocked test depends on the
  // target alone, so its answer can be kept under the search's stamp.
  if (step_heights_refused(from, to)) return true;
  if (c.blocked_stamp != path_buffers.stamp) {
    c.blocked_stamp = path_buffers.stamp;
    c.blocked = is_cell_blocked(to);
  }
  return c.blocked != 0;
}

bool neighbours(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
  const std::int32_t dx = ax - bx, dy = ay - by;
  return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx != 0 || dy != 0);
}

// From the goal back to the start through the closed parents, then the
// corners from the start on. 0 when the chain is too long or broken.
int trace_path(const path_node& goal, int mode) {
  const node_list& closed = path_buffers.closed;
  std::array<std::array<std::int32_t, 2>, max_trace_cells> chain{};
  int n = 0;
  chain[std::size_t(n++)] = {goal.column, goal.row};
  std::uint32_t parent = goal.parent;
  while (chain[std::size_t(n - 1)][0] != start_x || chain[std::size_t(n - 1)][1] != start_y) {
    if (n >= max_trace_cells || std::int32_t(parent) >= closed.high_water) return 0;
    const path_node& p = closed.nodes[parent];
    const auto& last = chain[std::size_t(n - 1)];
    // A closed slot may have been given to another cell since the child was made. A parent that is
    // not next to its child shows this, and the path is given up.
    if (!neighbours(p.column, p.row, last[0], last[1])) return 0;
    chain[std::size_t(n++)] = {p.column, p.row};
    parent = p.parent;
  }
  // chain runs goal .. start; walk it from the start.
  auto point = [&](int i) { return chain[std::size_t(n - 1 - i)]; };
  int count = 0;
  waypoints[std::size_t(count++)] = point(0);
  if (n >= 2) {
    std::int32_t dx = point(1)[0] - point(0)[0], dy = point(1)[1] - point(0)[1];
    for (int i = 2; i < n; ++i) {
      const std::int32_t ex = point(i)[0] - point(i - 1)[0], ey = point(i)[1] - point(i - 1)[1];
      // A cell is written when the step after it differs from the step before it: (0,0), (1,0),
      // (2,0), (3,1) becomes (0,0), (2,0), (3,1).
      if ((mode & search_every_cell) || ex != dx || ey != dy) {
        waypoints[std::size_t(count++)] = point(i - 1);
        dx = ex;
        dy = ey;
        if (count == path_waypoint_slots) break;
      }
    }
  }
  // With start and goal in one cell this writes the same cell a second time, so a success has two
  // entries or more.
  if (count < path_waypoint_slots) waypoints[std::size_t(count++)] = point(n - 1);
  waypoint_total = count;
  return 1;
}

// Tested for neighbours only: with the border on, a path may start on the outermost ring, but
// cannot step onto it. The test must come before the cell number is formed, or a column off the
// map would land in another row.
bool inside(std::int32_t x, std::int32_t y) {
  const std::int32_t b = grid_inner_border == 1 ? 1 : 0;
  return x >= b && y >= b && x <= path_buffers.width - 1 - b && y <= path_buffers.height - 1 - b;
}

int search(int mode) {
  path_search_buffers& b = path_buffers;
  std::int32_t limit = b.cells;
  if (mode & search_limit_200) limit = b.cells < 200 ? b.cells : 200;
  else if (mode & search_limit_400) limit = b.cells < 400 ? b.cells : 400;

  best_cache cache;
  path_node start{start_x, start_y, 0, estimate(start_x, start_y), 0, 0};
  const std::uint32_t start_total = start.total;
  if (add_open(start, cache) < 0) return 0;

  static constexpr std::int32_t dx8[8] = {0, 1, 0, -1, -1, 1, 1, -1};
  static constexpr std::int32_t dy8[8] = {-1, 0, 1, 0, -1, -1, 1, 1};
  const std::int32_t iterations = (mode & search_far) && b.cells > max_iterations ? b.cells : max_iterations;
  for (std::int32_t iteration = 0; iteration < iterations; ++iteration) {
    if (b.open.live == 0) return 0;
    if (!cache.valid) {
      const std::int32_t s = smallest_open();
      if (s < 0) return 0;
      cache = {true, s, b.open.nodes[std::size_t(s)].total};
    }
    // A copy, because the slot is freed on the next line and a new neighbour may take it.
    const path_node node = b.open.nodes[std::size_t(cache.slot)];
    remove_open(cache.slot, cache);
    // The goal counts when it is taken from the open list, not when first seen, so a shorter way
    // found in between can still replace it.
    if (node.column == goal_x && node.row == goal_y) return trace_path(node, mode);
    if (b.closed.live > limit) return 0;
    const std::int32_t closed_slot = add_node(b.closed, node, false);
    if (closed_slot < 0) return 0;
    ++expanded;

    const std::int32_t from = node.row * b.width + node.column;
    for (int k = 0; k < 8; ++k) {
      const std::int32_t x = node.column + dx8[k], y = node.row + dy8[k];
      if (!inside(x, y)) continue;
      const std::int32_t cell = y * b.width + x;
      path_search_buffers::cell_state& c = b.cells_state[std::size_t(cell)];
      if (step_refused(from, cell, c)) continue;
      // The total takes the steps of the parent, not the step onto this cell: from a node 3 steps
      // out, a neighbour with estimate 4 gets total 7 and steps 4.
      const path_node cand{
          x, y, std::uint32_t(closed_slot), std::uint32_t(node.steps) + estimate(x, y), node.steps + 1, 0};
      const std::int32_t listed = c.where;
      if (listed != 0) {
        // For one cell the estimate is fixed, so this compares step counts; an equal way does not
        // replace the listed one. A cheaper way also reopens a closed cell.
        if (c.total <= cand.total) continue;
        if (listed > 0) remove_open(listed - 1, cache);
        else remove_node(b.closed, -listed - 1);
      }
      const std::int32_t slot = add_open(cand, cache);
      if (slot < 0) return 0;
      // A newcomer below the start's own total is expanded next without asking the heap. If
      // several neighbours qualify, the last in direction order is taken unless an earlier one is
      // cheaper and was itself added later.
      if (cand.total < start_total) cache = {true, slot, cand.total};
    }
  }
  return 0;
}

}  // namespace

int find_path(const path_request& request, int mode) {
  waypoint_total = 0;
  expanded = 0;
  if (mode & search_new_buffers) setup_path_buffers(request.width, request.height);
  if (mode & search_take_start) {
    start_x = request.start_x;
    start_y = request.start_y;
  }
  if (mode & search_take_goal) {
    goal_x = request.goal_x;
    goal_y = request.goal_y;
  }
  path_search_buffers& b = path_buffers;
  // The buffers must fit the map the cell tests read.
  if (!b.open.nodes || request.width != b.width || request.height != b.height || b.width != map_width ||
      b.height != map_height || b.cells > map_cell_count)
    return 0;
  auto on_map = [&](std::int32_t x, std::int32_t y) { return x >= 0 && y >= 0 && x < b.width && y < b.height; };
  if (!on_map(start_x, start_y) || !on_map(goal_x, goal_y)) return 0;
  // The lists are emptied before the search and again after it; the waypoints are a copy and
  // outlive the second clearing.
  clear_path_lists();
  const int found = search(mode);
  clear_path_lists();
  if (!found) waypoint_total = 0;
  return found;
}

int path_waypoint_count() { return waypoint_total; }

const std::array<std::array<std::int32_t, 2>, path_waypoint_slots>& path_waypoints() { return waypoints; }

std::int32_t path_expanded_count() { return expanded; }
