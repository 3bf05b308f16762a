// The bases of a network game: the start cells, the walk that stands a
// slot's units one after the other, the team rock and flag of the
// points-only mission and the shop markers.
#include <algorithm>
#include <cstdlib>

#include "movement/unit_cells.h"
#include "net/custom_level.h"
#include "net/machine_table.h"
#include "net/setup_state.h"
#include "net/skirmish.h"
#include "world/cell_queries.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

// Gives each taken slot of a network game its base on the loaded map. Start cells come from the
// level, the map corners or the players' choice; then, slot by slot, rock and flag, shop marker
// and units are stood on free cells. With net_whole_map_option set, units take fixed offsets from
// the start cell and fall back on a walk; otherwise the walk alone supplies the cells. The placing
// code shares network_start_table and occupancy_plane, so both must be filled before the first
// base is placed.
const std::array<std::array<std::int8_t, 2>, 27> placement_offsets = [] {
  std::array<std::array<std::int8_t, 2>, 27> t{};
  t[1] = {1, 0};
  // Five columns by five rows, beginning two columns from the start cell: k = 7 gives t[9] = {4,
  // 1}. Entry 0 stays {0, 0}, the start cell itself.
  for (int k = 0; k < 25; ++k) t[std::size_t(k + 2)] = {std::int8_t(2 + k % 5), std::int8_t(k / 5)};
  return t;
}();

// Slots 1 and 3 start at the right by default, so their offsets are turned to grow towards the
// map's inside.
std::int32_t mirrored_x(int slot, int dx) { return slot == 1 || slot == 3 ? -dx : dx; }
std::int32_t mirrored_y(int slot, int dy) { return slot == 2 || slot == 3 ? -dy : dy; }

std::int32_t random_map_cell() {
  // The argument is positive only from a width of 4 on; scatter_random_items checks that before it
  // draws.
  const int x = 1 + random_below(map_width - 3);
  const int y = 1 + random_below(map_height - 3);
  return y * map_width + x;
}

bool cell_free_for_placing(std::int32_t cell) {
  // This global stays at 199 after the call. The map test below must come first, since it guards
  // the index into occupancy_plane.
  ignored_unit = 199;
  return cell_in_map(cell) && is_cell_blocked(cell) == 0 && occupancy_plane[cell] == 0;
}

namespace {

constexpr int bases_slot_units = 25;
constexpr int rock_item = 66, flag_item = 62;
constexpr std::int8_t impassable_height = -10;

bool inside_walk(std::int32_t x, std::int32_t y) {
  return x >= 1 && x <= map_width - 2 && y >= 1 && y <= map_height - 2;
}

// The cells a slot's base takes, one after the other. The automatic walk
// fills rows from the start cell towards the map's inside; the diagonal
// walk (rock and flag of a chosen start) steps away from the near edges.
// A walk never leaves the map's inside; once it would, it has no more cells.
class base_walk {
 public:
  // The clamp needs a map of at least 3 by 3 cells, which place_player_bases ensures.
  base_walk(int slot, std::int32_t x, std::int32_t y, bool diagonal)
      : slot_(slot),
        x_(std::clamp<std::int32_t>(x, 1, map_width - 2)),
        y_(std::clamp<std::int32_t>(y, 1, map_height - 2)),
        diagonal_(diagonal) {
    // On a map 64 wide, column 43 steps right and column 44 steps left.
    dx_ = x + 20 < map_width ? 1 : -1;
    dy_ = y + 20 < map_height ? 1 : -1;
  }

  // The next free cell, -1 when the walk has none left.
  std::int32_t next() {
    for (;;) {
      // The start cell is tried before any step. Later calls step first, so one walk never gives
      // the same cell twice.
      if (!first_) step();
      first_ = false;
      if (!inside_walk(x_, y_)) return -1;
      const std::int32_t cell = y_ * map_width + x_;
      if (cell_free_for_placing(cell)) return cell;
    }
  }

 private:
  void step() {
    if (diagonal_) {
      x_ += dx_;
      y_ += dy_;
      return;
    }
    switch (slot_) {
      case 0:
      case 2:
        // Rows run over columns 1 to 20. A walk begun further right drops to column 1 of the next
        // row at its first step: slot 0 goes from (30, 5) to (1, 6).
        if (++x_ > std::min(20, map_width - 2)) {
          x_ = 1;
          y_ += slot_ == 0 ? 1 : -1;
        }
        break;
      default: {
        const std::int32_t low = slot_ == 1 ? std::max(map_width - 20, 1) : map_width - 2;
        if (--x_ < low) {
          x_ = map_width - 2;
          y_ += slot_ == 1 ? 1 : -1;
        }
        break;
      }
    }
  }

  int slot_;
  std::int32_t x_, y_;
  bool diagonal_;
  bool first_ = true;
  int dx_ = 1, dy_ = 1;
};

void put_item(std::int32_t cell, int kind) {
  if (cell_in_map(cell)) item_plane[cell] = std::uint16_t(kind);
}

// Only the units of the start file (animals and objects) stand anywhere yet;
// the players' units are placed from nothing, alike on every machine.
void rebuild_base_occupancy() {
  std::fill(occupancy_plane, occupancy_plane + plane_cell_capacity, std::uint8_t(0));
  // Units 0 to 99 belong to the four slots, 25 each, and are left out here.
  for (int u = 100; u < unit_slots; ++u) {
    const unit_record& r = unit_table[std::size_t(u)];
    // The number is stored plus one because 0 means an empty cell: unit 100 is written as 101.
    if (r.status == 0 && cell_in_map(r.cell)) occupancy_plane[r.cell] = std::uint8_t(u + 1);
  }
}

void stand(int unit, std::int32_t cell) {
  place_unit(unit, int(cell % map_width), int(cell / map_width), 0);
  update_unit_cells(unit);
}

// Rock and flag come from the same walk, so they get different cells. Without a cell for the rock,
// neither is placed and the exit zone keeps its old values.
void place_points_markers(int s, base_walk& walk) {
  const std::int32_t rock = walk.next();
  if (rock < 0) return;
  put_item(rock, rock_item + s);
  rock_home_cells[std::size_t(s)] = rock;
  height_plane[rock] = impassable_height;
  const std::int32_t x = rock % map_width, y = rock / map_width;
  // A square of 7 by 7 cells around the rock. It may reach over the map's edge until
  // clamp_view_rect moves it, so all four sides must be set before that call.
  exit_zone.x0[std::size_t(s)] = std::int16_t(x - 3);
  exit_zone.y0[std::size_t(s)] = std::int16_t(y - 3);
  exit_zone.x1[std::size_t(s)] = std::int16_t(x + 3);
  exit_zone.y1[std::size_t(s)] = std::int16_t(y + 3);
  clamp_view_rect(s);
  const std::int32_t flag = walk.next();
  if (flag < 0) return;
  put_item(flag, flag_item + s);
  flag_home_cells[std::size_t(s)] = flag;
}

void place_slot_base(int s) {
  const network_start_slot& start = network_start_table[std::size_t(s)];
  const bool human = net_whole_map_option != 0;
  base_walk walk(s, start.column, start.row, false);
  if (points_only_mode != 0) {
    base_walk markers(s, start.column, start.row, human);
    // With chosen starts the markers use their own diagonal walk, and the row walk stays unused
    // for the fallback. Otherwise the units go on in the shared walk after rock and flag.
    place_points_markers(s, human ? markers : walk);
  }
  const auto offset_cell = [&](int k) -> std::int32_t {
    const std::int32_t x = start.column + mirrored_x(s, placement_offsets[std::size_t(k)][0]);
    const std::int32_t y = start.row + mirrored_y(s, placement_offsets[std::size_t(k)][1]);
    // Tested before the index is formed, as a column off the map would wrap into another row: on
    // width 64, column -1 of row 5 would become column 63 of row 4.
    if (x < 0 || x >= map_width || y < 0 || y >= map_height) return -1;
    const std::int32_t cell = y * map_width + x;
    return cell_free_for_placing(cell) ? cell : -1;
  };
  if (net_shop_option != 0) {
    const int marker = shop_marker_units[std::size_t(s)];
    std::int32_t cell = human ? offset_cell(0) : -1;
    if (cell < 0) cell = walk.next();
    if (cell >= 0) {
      unit_table[std::size_t(marker)].status = 0;
      stand(marker, cell);
      create_team_marker(marker, s);
    }
  }
  for (int k = 0; k < bases_slot_units; ++k) {
    const int unit = s * bases_slot_units + k;
    unit_record& u = unit_table[std::size_t(unit)];
    // A skipped unit leaves its offset empty, since the offset follows k and not the number of
    // units placed.
    if (u.status != 0) continue;
    std::int32_t cell = human ? offset_cell(k + 2) : -1;
    if (cell < 0) cell = walk.next();
    // A unit left without a cell stays off the map.
    if (cell < 0) {
      u.status = 1;
      continue;
    }
    stand(unit, cell);
  }
}

}  // namespace

// Overwrites all four entries. The default is the corner cell one step in from the edges; the
// listed levels replace single coordinates.
void set_automatic_start_cells() {
  const std::int32_t w = map_width, h = map_height, n = level_number;
  const std::array<std::array<std::int32_t, 2>, 4> cells = {{
      {1, n == 3   ? 4
          : n == 9 ? 7
                   : 1},
      {n == 6    ? 193
       : n == 11 ? 53
       : n == 35 ? 85
                 : w - 2,
       1},
      {n == 32 ? 12 : 1, n == 16   ? 80
                         : n == 18 ? 85
                         : n == 32 ? 30
                                   : h - 2},
      {n == 3    ? 45
       : n == 11 ? 61
       : n == 20 ? 55
                 : w - 2,
       n == 11 || n == 20 ? 70 : h - 2},
  }};
  for (std::size_t s = 0; s < 4; ++s) {
    network_start_table[s].column = cells[s][0];
    network_start_table[s].row = cells[s][1];
  }
}

void take_level_start_cells() {
  if (map_width <= 0) return;
  for (std::size_t s = 0; s < 4; ++s) {
    const std::int32_t cell = level_start_cells[s];
    // Such a slot keeps the entry it already had.
    if (cell < 0 || cell == empty_start_cell) continue;
    network_start_table[s].column = cell % map_width;
    network_start_table[s].row = cell / map_width;
  }
}

// Places nothing: it answers 1 when every cell the base needs is on the map and not blocked, else
// 0. Occupancy_plane is not consulted. With no units and no shop there is nothing to test, and the
// answer is 1.
int place_base_objects(int slot, int unit_count) {
  if (slot < 0 || slot > 3 || unit_count < 0 || unit_count > bases_slot_units) return 0;
  const network_start_slot& start = network_start_table[std::size_t(slot)];
  // For 25 units k ends at 26, the last entry of the table. Entry 0 counts only with a shop.
  for (int k = net_shop_option != 0 ? 0 : 2; k <= unit_count + 1; ++k) {
    if (k == 1) continue;
    // Summed in 64 bits, so an extreme start value cannot overflow before the range test.
    const std::int64_t x = std::int64_t(start.column) + mirrored_x(slot, placement_offsets[std::size_t(k)][0]);
    const std::int64_t y = std::int64_t(start.row) + mirrored_y(slot, placement_offsets[std::size_t(k)][1]);
    if (x < 1 || x > map_width - 1 || y < 1 || y > map_height - 1) return 0;
    ignored_unit = 199;
    if (is_cell_blocked(std::int32_t(y * map_width + x)) != 0) return 0;
  }
  return 1;
}

void place_player_bases() {
  // Leaving here does not set bases_placed, so a call made before the map is ready can be repeated
  // later.
  if (bases_placed != 0 || map_width < 3 || map_height < 3 || occupancy_plane == nullptr) return;
  bases_placed = 1;
  if (custom_level_loaded != 0) {
    take_level_start_cells();
  } else {
    // A player who chose no start on the map panel gets his corner.
    const std::array<network_start_slot, 4> chosen = network_start_table;
    // This overwrites the whole table, which is why the chosen starts were copied first.
    set_automatic_start_cells();
    for (std::size_t s = 0; s < 4 && net_whole_map_option != 0; ++s) {
      if (chosen[s].column < 0 || chosen[s].row < 0) continue;
      network_start_table[s].column = chosen[s].column;
      network_start_table[s].row = chosen[s].row;
    }
  }
  // Must precede the first base, because the search for free cells reads this plane.
  rebuild_base_occupancy();
  for (int s = 0; s < 4; ++s)
    if (slot_owner_table[std::size_t(s)] != SLOT_FREE) place_slot_base(s);
  // Logs the checksum kept when the level was sent or received. A fresh one would also cover rock
  // and flag items just put into item_plane.
  log_started_level(start_level_crc());
}

void clamp_view_rect(int slot) {
  if (slot < 0 || slot >= 4 || map_width < 3 || map_height < 3) return;
  const std::size_t k = std::size_t(slot);
  // Shifted towards the inside, then held on the map whatever its size.
  auto shift = [](std::int16_t& low, std::int16_t& high, std::int32_t size) {
    std::int32_t lo = low, hi = high;
    // A rock in column 1 gives -2 to 4, which becomes 1 to 7 with its width kept.
    if (lo < 1) {
      hi += std::abs(lo) + 1;
      lo = 1;
    }
    if (hi >= size - 1) {
      lo -= std::abs(hi - size);
      hi = size - 2;
    }
    // Matters on tiny maps: with size 5, -2 to 4 becomes 1 to 7, then -1 to 3, and is held at 0 to
    // 3.
    low = std::int16_t(std::clamp<std::int32_t>(lo, 0, size - 1));
    high = std::int16_t(std::clamp<std::int32_t>(hi, 0, size - 1));
  };
  shift(exit_zone.x0[k], exit_zone.x1[k], map_width);
  shift(exit_zone.y0[k], exit_zone.y1[k], map_height);
}
