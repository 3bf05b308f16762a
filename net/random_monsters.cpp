/*
 * Spreads a random number of animals over the map, using the unit slots that follow the people.
 * The option gives the count; the slots are first marked removed, then one after another gets a
 * kind, a free cell of land or water, and its creature. A slot that finds no cell is left removed
 * and the rest go on.
 */
#include "net/random_monsters.h"

#include <array>
#include <vector>

#include "combat/water_tiles.h"
#include "movement/unit_cells.h"
#include "net/skirmish.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

std::uint8_t net_animals_option = 0;

namespace {

constexpr std::int32_t water_list_end = 30799;  // cells 1 to 30798
constexpr int alligator = 36, beaver = 20, rat = 34, bat = 35;

int random_animal_count() {
  // Option 1 gives 10 to 19 animals, 2 gives 20 to 39 and 3 gives 20 to 49.
  switch (net_animals_option) {
    case 1: return 10 + random_below(10);
    case 2: return 20 + random_below(20);
    case 3: return 20 + random_below(30);
    default: return 0;
  }
}

// The kind of a draw 0 to 13.
int animal_type(int draw) {
  static constexpr std::array<int, 14> types{21, 19, 19, 22, 22, 23, 34, 34, 34, 34, 37, 38, 36, 20};
  const int type = types[std::size_t(draw)];
  // Draws 6 to 9 all name the rat; underground, 8 and 9 turn into bats, so half of them remain
  // rats.
  return type == rat && draw >= 8 && underground != 0 ? bat : type;
}

std::vector<std::uint16_t> water_cells() {
  std::vector<std::uint16_t> cells;
  if (terrain_variant == 1) return cells;
  const std::int32_t end = std::min(water_list_end, std::min(map_cell_count, plane_cell_capacity));
  for (std::int32_t c = 1; c < end; ++c)
    if (water_tile_class(c) == 1) cells.push_back(std::uint16_t(c));
  return cells;
}

std::int32_t land_cell() {
  // The number of tries is bounded, so a crowded map ends in -1 instead of an endless search.
  for (int draw = 0; draw < random_cell_draws; ++draw) {
    const std::int32_t cell = random_map_cell();
    if (cell_free_for_placing(cell) && region_plane[cell] == 0) return cell;
  }
  return -1;
}

}  // namespace

void place_random_monsters() {
  const int count = random_animal_count();
  if (count == 0 || map_width < 4 || map_height < 4 || occupancy_plane == nullptr) return;
  const std::vector<std::uint16_t> water = water_cells();
  const int first = std::max(people_count, 0), end = std::min(unit_count, unit_slots);
  for (int u = first; u < end; ++u) {
    unit_table[std::size_t(u)].status = 1;
    unit_table[std::size_t(u)].is_object = 1;
  }
  const std::uint8_t side = own_player_byte();
  const bool deer_first = (side == 0 && level_number > 1) || (side == 1 && level_number > 18);
  // Counted over the whole call: once the failures are used up, later water animals get no cell.
  int water_failures = 0;
  for (int i = 0; i < count && first + i < end; ++i) {
    const int unit = first + i;
    // With fewer than 51 water cells the draw ends at 11, which leaves out entries 12 and 13, the
    // alligator and the beaver. The water list is therefore never empty when a cell is picked from
    // it.
    int draw = random_below(water.size() < 51 ? 12 : 14);
    if (i < 5 && deer_first) draw = 0;
    const int type = animal_type(draw);
    std::int32_t cell = -1;
    if (type == alligator || type == beaver) {
      while (cell < 0 && water_failures < water_animal_draws) {
        const std::int32_t c = water[std::size_t(random_below(int(water.size())))];
        if (water_tile_class(c) == 1 && occupancy_plane[c] == 0) cell = c;
        else ++water_failures;
      }
    } else {
      cell = land_cell();
    }
    // Without a cell the animal stays removed.
    if (cell < 0) continue;
    unit_table[std::size_t(unit)].status = 0;
    // Cell 250 on a map 100 wide is column 50, row 2.
    create_creature(unit, type, int(cell % map_width), int(cell / map_width));
    update_unit_cells(unit);
  }
}
