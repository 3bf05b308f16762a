/*
 * Classifies cave tiles by code, applies hazard damage and decides when the shown map has to
 * change by itself. The tile tests go from a cell to its code in tile_plane and then to fixed code
 * ranges, answering blocked, or facing 0, for a cell outside the plane. The variables hold the
 * state of the cave prompt and of the last switch.
 */
#include "world/caves.h"

#include <iterator>

#include "combat/damage.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::uint8_t cave_visited = 0;
std::uint8_t prompt_subject = 0;
std::int32_t cave_entrance_cell = 0;
std::int32_t cave_arrival_cell = 0;
std::uint8_t cave_prompt_kind = 0;
std::array<std::uint8_t, 150> went_underground{};
std::array<std::uint8_t, 150> came_back_up{};

namespace {

struct caves_code_range {
  std::uint16_t first;
  std::uint16_t last;
};

// Cave tiles a unit may stand on and see across; every other code blocks.
constexpr caves_code_range open_cave_codes[] = {
    {383, 472}, {523, 659}, {1030, 1053}, {1055, 1091}, {36, 39},   {45, 47},   {50, 50},   {54, 54},   {57, 57},
    {60, 62},   {65, 65},   {67, 72},     {75, 75},     {76, 76},   {78, 80},   {90, 94},   {108, 110}, {113, 113},
    {128, 128}, {130, 134}, {143, 143},   {144, 144},   {148, 148}, {158, 163}, {171, 171}, {174, 174}, {175, 175},
    {205, 205}, {237, 237}, {238, 238},   {265, 265},   {269, 269}, {293, 293}, {305, 305}, {306, 306}, {354, 354},
    {667, 667}, {668, 668}, {676, 676},   {677, 677},   {681, 681}};

}  // namespace

bool cave_tile_open(int code) {
  // This code lies inside the open range 1055..1091, so it must be refused before the loop can
  // accept it.
  if (code == 1065) return false;
  for (const caves_code_range& r : open_cave_codes) {
    if (code >= r.first && code <= r.last) return true;
  }
  return false;
}

bool cave_tile_blocked(std::int32_t cell) {
  if (!tile_plane || cell < 0 || cell >= plane_cell_capacity) return true;
  return !cave_tile_open(tile_plane[cell]);
}

std::uint8_t cave_entrance_facing(std::int32_t cell) {
  if (!tile_plane || cell < 0 || cell >= plane_cell_capacity) return 0;
  switch (tile_plane[cell]) {
    case 144:
    case 148: return 12;
    case 158:
    case 159: return 8;
    case 162:
    case 163: return 1;
    case 171:
    case 175: return 4;
    default: return 0;
  }
}

int apply_hazard_tile_damage(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.status == 3 || !cell_in_map(u.cell)) return 0;
  const int tile = tile_plane[u.cell];
  // Apart from 1065, codes 1055..1091 are also open, so units can walk onto them; 473..522 hurts
  // only on level 30.
  const bool hazard = (tile >= 1054 && tile <= 1113) || (level_number == 30 && tile >= 473 && tile <= 522);
  if (!hazard) return 0;
  u.health = std::int16_t(u.health - 5);
  damage_unit(unit, 201);
  return 1;
}

bool auto_switch_cave_map() {
  // A negative count gives an empty loop, and one above unit_slots is cut so that the loop stays
  // inside unit_table.
  const int people = people_count < 0 ? 0 : people_count > unit_slots ? unit_slots : people_count;
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    // One visible own person with status 0 is enough to keep the current map.
    if (u.status == 0 && u.hidden == 0 && u.is_object == 0 && u.side == 0) return false;
  }
  // The count of party members still in play.
  if (level_counter_2 == 0) return false;
  switch_cave_map();
  return true;
}
