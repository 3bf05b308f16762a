/*
 * Sorts item kinds into weapon classes 1 to 5 and compares the result with the unit's weapon_kind,
 * which is a class number here, not an item kind.
 */
#include "frontend/weapon_classes.h"

#include "world/unit_table.h"

namespace {

int weapon_class(int kind) {
  if (kind == 21 || (kind >= 57 && kind <= 59)) return 5;
  if (kind >= 28 && kind <= 31) return 4;
  if (kind == 32) return 2;
  if (kind == 43) return 3;
  if (kind == 60 || kind == 61) return 1;
  return 0;
}

}  // namespace

int weapon_class_check(int unit, int kind) {
  const int c = weapon_class(kind);
  if (c == 0 || unit < 0 || unit >= unit_slots) return 0;
  return c == unit_table[std::size_t(unit)].weapon_kind ? 2 : 1;
}
