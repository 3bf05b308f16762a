#include "combat/npc_stepping.h"

#include <algorithm>

#include "movement/unit_stepping.h"
#include "world/unit_table.h"

namespace {

// One axis moved by d (sign gives the way), landing on dest rather than
// passing it.
std::int32_t toward(std::int32_t at, int way, std::int32_t d, std::int32_t dest) {
  const std::int64_t moved = std::int64_t(at) + std::int64_t(way) * d;
  if (way > 0) return moved > dest ? dest : std::int32_t(moved);
  if (way < 0) return moved < dest ? dest : std::int32_t(moved);
  return at;
}

}  // namespace

void step_along_facing(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  const int f = u.facing;
  if (f > 15) return;
  int wx = 0, wy = 0;
  if (f == 0) wy = 1;
  else if (f <= 3) wx = -1, wy = 1;
  else if (f == 4) wx = -1;
  else if (f <= 7) wx = -1, wy = -1;
  else if (f == 8) wy = -1;
  else if (f <= 11) wx = 1, wy = -1;
  else if (f == 12) wx = 1;
  else wx = 1, wy = 1;
  u.x = toward(u.x, wx, move_step_x, u.dest_x);
  u.y = toward(u.y, wy, move_step_y, u.dest_y);
}
