#include "movement/member_places.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "movement/unit_cells.h"
#include "movement/wading.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_record.h"
#include "world/unit_table.h"

namespace {

// Places are looked for this many cells round the clicked cell at most.
constexpr int place_reach = 8;
constexpr int place_side = 2 * place_reach + 1;

bool member_placing = false;
std::array<std::int32_t, unit_slots> places_taken{};
int places_taken_count = 0;

bool place_taken(std::int32_t cell) {
  return std::find(places_taken.begin(), places_taken.begin() + places_taken_count, cell) !=
         places_taken.begin() + places_taken_count;
}

// A cell the member may stand on.
bool place_standable(std::int32_t cell) { return is_cell_blocked(cell) == 0 || is_cell_usable(cell) != 0; }

bool place_in_map(std::int64_t col, std::int64_t row) {
  return col >= 0 && row >= 0 && col < map_width && row < map_height;
}

// A doorway: open, with wall on both hands across the way through.
bool place_in_doorway(std::int64_t col, std::int64_t row) {
  const auto closed = [](std::int64_t c, std::int64_t r) {
    return !place_in_map(c, r) || !place_passable(std::int32_t(r * map_width + c));
  };
  return (closed(col - 1, row) && closed(col + 1, row)) || (closed(col, row - 1) && closed(col, row + 1));
}

// The steps from the centre cell to each cell round it, over cells one may
// walk through (-1 where no way leads within the window).
struct place_walks {
  std::int64_t col0, row0;
  std::array<int, place_side * place_side> steps;
  int& at(std::int64_t col, std::int64_t row) {
    return steps[std::size_t((row - row0 + place_reach) * place_side + (col - col0 + place_reach))];
  }
  bool inside(std::int64_t col, std::int64_t row) const {
    return std::llabs(col - col0) <= place_reach && std::llabs(row - row0) <= place_reach;
  }
};

void walk_from_centre(place_walks& w) {
  w.steps.fill(-1);
  std::array<std::int32_t, place_side * place_side> open{};
  std::size_t count = 0, next = 0;
  w.at(w.col0, w.row0) = 0;
  open[count++] = std::int32_t(w.row0 * map_width + w.col0);
  while (next < count) {
    const std::int32_t c = open[next++];
    const std::int64_t col = c % map_width, row = c / map_width;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const std::int64_t nc = col + dx, nr = row + dy;
        if ((dx == 0 && dy == 0) || !w.inside(nc, nr) || !place_in_map(nc, nr) || w.at(nc, nr) >= 0) continue;
        const auto n = std::int32_t(nr * map_width + nc);
        if (!place_passable(n) || step_heights_refused(c, n)) continue;
        w.at(nc, nr) = w.at(col, row) + 1;
        open[count++] = n;
      }
  }
}

struct place_choice {
  std::int32_t cell = -1;
  bool doorway = true;
  std::int64_t to_ideal = 0;
  int steps = 0;
  std::int64_t to_unit = 0;
  // Out of doorways first; then nearest the ideal cell, or, for a walker
  // stopping short (`near_unit`), nearest himself, so that a crowd bound
  // for one cell settles where it stands.
  bool better_than(const place_choice& o, bool near_unit) const {
    if (o.cell < 0) return true;
    if (doorway != o.doorway) return !doorway;
    if (near_unit && to_unit != o.to_unit) return to_unit < o.to_unit;
    if (to_ideal != o.to_ideal) return to_ideal < o.to_ideal;
    if (steps != o.steps) return steps < o.steps;
    return to_unit < o.to_unit;
  }
};

// The best free cell round the centre for the unit: on the centre's side
// (a way to it no more than a step longer than the straight one), in the
// map's band, neither held by another unit nor taken; for a member's place
// (`placing`) nearest the ideal cell, then the fewest steps from the
// centre, then nearest the unit; for a walker stopping short the centre
// itself is held, and the cell nearest him wins.
std::int32_t choose_place(int unit, std::int64_t col0, std::int64_t row0, std::int64_t ideal_col,
                          std::int64_t ideal_row, bool placing) {
  const std::int32_t asked_for = ignored_unit;
  ignored_unit = unit;
  place_walks w{col0, row0, {}};
  const bool centre_open = place_passable(std::int32_t(row0 * map_width + col0));
  walk_from_centre(w);
  const unit_record& u = unit_table[std::size_t(unit)];
  const std::int64_t unit_col = (std::int64_t(u.x) + 12) / 25, unit_row = (std::int64_t(u.y) + 12) / 25;
  // For a walker stopping short, the goals other walkers make for are
  // taken too: two that stopped short onto one free cell met there and
  // neither ever arrived.
  std::array<std::int32_t, unit_slots> goals{};
  std::size_t goal_count = 0;
  if (!placing) {
    const int used = std::clamp<std::int32_t>(unit_count, 0, unit_slots);
    for (int s = 0; s < used; ++s) {
      const unit_record& o = unit_table[std::size_t(s)];
      if (s != unit && o.status == 0 && o.moving != 0) goals[goal_count++] = cell_at_pixel(o.step_x, o.step_y);
    }
  }
  const auto someone_goes = [&](std::int32_t cell) {
    return std::find(goals.begin(), goals.begin() + std::ptrdiff_t(goal_count), cell) !=
           goals.begin() + std::ptrdiff_t(goal_count);
  };
  place_choice best;
  for (std::int64_t row = row0 - place_reach; row <= row0 + place_reach; ++row)
    for (std::int64_t col = col0 - place_reach; col <= col0 + place_reach; ++col) {
      if (col < 2 || row < 2 || col > map_width - 2 || row > map_height - 2 || !place_in_map(col, row)) continue;
      const int steps = w.at(col, row);
      if (steps < 0 || (!placing && col == col0 && row == row0)) continue;
      const std::int64_t straight = std::max(std::llabs(col - col0), std::llabs(row - row0));
      if (centre_open && steps > straight + 1) continue;
      const auto cell = std::int32_t(row * map_width + col);
      if (!place_standable(cell) || (placing && place_taken(cell))) continue;
      if ((occupancy_plane[cell] != 0 && occupancy_plane[cell] != unit + 1) || someone_goes(cell)) continue;
      place_choice c;
      c.cell = cell;
      c.doorway = place_in_doorway(col, row);
      c.to_ideal = (col - ideal_col) * (col - ideal_col) + (row - ideal_row) * (row - ideal_row);
      c.steps = steps;
      c.to_unit = std::llabs(col - unit_col) + std::llabs(row - unit_row);
      if (c.better_than(best, !placing)) best = c;
    }
  ignored_unit = asked_for;
  return best.cell;
}

}  // namespace

bool place_passable(std::int32_t cell) { return place_standable(cell) || walker_water_tile(tile_plane[cell]); }

void begin_member_places() {
  member_placing = true;
  places_taken_count = 0;
}

void end_member_places() {
  member_placing = false;
  places_taken_count = 0;
}

bool placing_members() { return member_placing; }

std::int32_t member_place(int unit, std::int32_t clicked, std::int32_t dx, std::int32_t dy) {
  if (unit < 0 || unit >= unit_slots || map_width <= 0 || !cell_in_map(clicked)) return clicked;
  const std::int64_t col = clicked % map_width, row = clicked / map_width;
  std::int64_t ideal_col = col + dx, ideal_row = row + dy;
  if (ideal_col < 2 || ideal_col > map_width - 2 || ideal_row < 2 || ideal_row > map_height - 2) {
    ideal_col = col;
    ideal_row = row;
  }
  const std::int32_t place = choose_place(unit, col, row, ideal_col, ideal_row, true);
  if (place < 0) return std::int32_t(ideal_row * map_width + ideal_col);
  if (places_taken_count < int(places_taken.size())) places_taken[std::size_t(places_taken_count++)] = place;
  return place;
}

std::int32_t free_cell_beside(int unit, std::int32_t goal) {
  if (unit < 0 || unit >= unit_slots || map_width <= 0 || !cell_in_map(goal)) return -1;
  const std::int64_t col = goal % map_width, row = goal / map_width;
  return choose_place(unit, col, row, col, row, false);
}
