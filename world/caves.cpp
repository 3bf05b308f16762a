#include "world/caves.h"

#include <iterator>

#include "world/map_planes.h"

namespace {

struct code_range {
  std::uint16_t first;
  std::uint16_t last;
};

// Cave tiles a unit may stand on and see across; every other code blocks.
constexpr code_range open_cave_codes[] = {
    {383, 472}, {523, 659}, {1030, 1053}, {1055, 1091}, {36, 39}, {45, 47}, {50, 50}, {54, 54},
    {57, 57}, {60, 62}, {65, 65}, {67, 72}, {75, 75}, {76, 76}, {78, 80}, {90, 94}, {108, 110},
    {113, 113}, {128, 128}, {130, 134}, {143, 143}, {144, 144}, {148, 148}, {158, 163}, {171, 171},
    {174, 174}, {175, 175}, {205, 205}, {237, 237}, {238, 238}, {265, 265}, {269, 269}, {293, 293},
    {305, 305}, {306, 306}, {354, 354}, {667, 667}, {668, 668}, {676, 676}, {677, 677}, {681, 681}};

}  // namespace

bool cave_tile_open(int code) {
  if (code == 1065) return false;
  for (const code_range& r : open_cave_codes) {
    if (code >= r.first && code <= r.last) return true;
  }
  return false;
}

bool cave_tile_blocked(std::int32_t cell) {
  if (!tile_plane || cell < 0 || cell >= plane_cell_capacity) return true;
  return !cave_tile_open(tile_plane[cell]);
}
