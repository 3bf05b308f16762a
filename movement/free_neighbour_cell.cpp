/*
 * Gives a unit a goal in the ring of cells round a given cell and records in ring_slot_taken which
 * ring entry went out. Candidates come from neighbour_offsets and the flags share its index, so
 * the order of that table settles ties as well as the meaning of a flag.
 */
#include "movement/free_neighbour_cell.h"

#include <cstdlib>

#include "net/network.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::array<std::uint8_t, 24> ring_slot_taken{};

bool nearest_free_neighbour_cell(int unit, std::int32_t cell, int size) {
  if (unit < 0 || unit >= unit_slots || !cell_in_map(cell) || map_width <= 0) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  const int ring = size == 4 ? 8 : 24;
  ignored_unit = unit;
  // Own units and network games keep one cell off the map's edge.
  const bool margin = u.side == 0 || network_mode != 0;
  const std::int64_t lo = margin ? 1 : 0;
  // With the margin a map 72 columns wide offers columns 1 to 70, without it 0 to 71.
  const std::int64_t max_col = std::int64_t(map_width) - (margin ? 2 : 1);
  const std::int64_t max_row = std::int64_t(map_height) - (margin ? 2 : 1);
  const std::int64_t col = cell % map_width, row = cell / map_width;
  // Adding 12 rounds to the nearer cell, as cells are 25 pixels wide: x = 37 gives column 1, x =
  // 38 column 2.
  const std::int64_t unit_col = (std::int64_t(u.x) + 12) / 25, unit_row = (std::int64_t(u.y) + 12) / 25;
  std::int64_t best = 1000;
  int best_k = -1;
  for (int k = 0; k < ring; ++k) {
    const std::int64_t c = col + neighbour_offsets[std::size_t(k)][0];
    const std::int64_t r = row + neighbour_offsets[std::size_t(k)][1];
    if (c < lo || c > max_col || r < lo || r > max_row) continue;
    const std::int32_t candidate = std::int32_t(r * map_width + c);
    if (is_cell_blocked(candidate) && !is_cell_usable(candidate)) continue;
    const std::int64_t distance = std::llabs(c - unit_col) + std::llabs(r - unit_row);
    if (distance < best) {
      best = distance;
      best_k = k;
    }
  }
  if (best_k < 0) return false;
  const std::int64_t c = col + neighbour_offsets[std::size_t(best_k)][0];
  const std::int64_t r = row + neighbour_offsets[std::size_t(best_k)][1];
  u.dest_x = u.step_x = std::int32_t(c * 25);
  u.dest_y = u.step_y = std::int32_t(r * 25);
  ring_slot_taken[std::size_t(best_k)] = 1;
  return true;
}

void mark_ring_slot(std::int32_t centre, std::int32_t cell) {
  if (map_width <= 0 || !cell_in_map(centre) || !cell_in_map(cell)) return;
  // Columns and rows are compared apart because cell numbers run on from row to row: at width 72,
  // cells 71 and 72 are 71 columns apart, not neighbours.
  const std::int32_t dx = cell % map_width - centre % map_width, dy = cell / map_width - centre / map_width;
  for (std::size_t k = 0; k < neighbour_offsets.size(); ++k)
    if (neighbour_offsets[k][0] == dx && neighbour_offsets[k][1] == dy) ring_slot_taken[k] = 1;
}
