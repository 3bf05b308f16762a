#include "view/unit_facing.h"

#include <cstdlib>

#include "world/unit_table.h"

int facing16_to_row8(int facing) {
  if (facing < 0 || facing > 15) return facing;
  if (facing % 4 == 0) return facing / 2;
  return (facing / 4) * 2 + 1;
}

void update_unit_facing(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  // Differences in 64 bits: positions come from files and peers.
  const long long dx = (long long)u.x - u.dest_x;
  const long long dy = (long long)u.y - u.dest_y;
  const long long ax = std::llabs(dx), ay = std::llabs(dy);
  int f = u.facing;
  if (dx == 0 && dy == 0) return;
  if (dx == 0) {
    f = dy > 0 ? 8 : 0;
  } else if (dy == 0) {
    f = dx > 0 ? 4 : 12;
  } else if (ax == ay) {
    if (dx < 0) f = dy < 0 ? 14 : 10;
    else f = dy < 0 ? 2 : 6;
  } else if (dx < 0 && dy < 0) {
    f = ax < ay ? 15 : 13;  // right and below
  } else if (dx < 0) {
    f = ax < ay ? 9 : 11;  // right and above
  } else if (dy > 0) {
    f = ax < ay ? 7 : 5;  // left and above
  } else {
    f = ax < ay ? 1 : 3;  // left and below
  }
  u.facing = std::uint8_t(f);
}
