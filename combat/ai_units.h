// Small questions the character AI asks about units, shared by its files.
// Slots read from records count only below the table and the unit count:
// a byte naming no slot in use names nobody.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "movement/boats.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace ai {

constexpr int own = 0, enemy = 1, animal = 2, allied = 3, supplier = 6;

inline unit_record& unit(int slot) { return unit_table[std::size_t(slot)]; }
inline int units_in_use() { return std::clamp<std::int32_t>(unit_count, 0, unit_slots); }
inline int people_in_use() { return std::clamp<std::int32_t>(people_count, 0, unit_slots); }
// A slot a record or a peer names: a unit in use.
inline bool names_unit(int slot) { return slot >= 0 && slot < units_in_use(); }
inline bool present(int slot) { return names_unit(slot) && unit(slot).status == 0; }

// The unit's building region, 0 for none or a byte past the 40 regions.
inline int region_of(const unit_record& u) {
  const int b = std::uint8_t(u.building);
  return b < 40 ? b : 0;
}
// The unit sits in a boat (a boat number 1 to 20).
inline bool in_boat(const unit_record& u) { return u.boat_plus_one >= 1 && u.boat_plus_one <= boat_slots; }
// Both pixel distances at most `limit`.
inline bool within(const unit_record& a, const unit_record& b, std::int64_t limit) {
  return std::llabs(std::int64_t(a.x) - b.x) <= limit && std::llabs(std::int64_t(a.y) - b.y) <= limit;
}
// The lowest present own person, -1 when none.
inline int first_party_member() {
  const int people = people_in_use();
  for (int s = 0; s < people; ++s)
    if (unit(s).status == 0 && unit(s).side == own) return s;
  return -1;
}
// Column and row of the unit's centre cell; false when that is no map cell.
inline bool cell_xy(const unit_record& u, int* x, int* y) {
  if (!cell_in_map(u.cell) || map_width <= 0) return false;
  *x = u.cell % map_width;
  *y = u.cell / map_width;
  return true;
}
// The signed bytes of the record.
inline int signed_byte(std::uint8_t b) { return std::int8_t(b); }
// A facing turned by n steps, past 15 round to 0 again.
inline std::uint8_t turned(std::uint8_t facing, int n) { return std::uint8_t((facing + n) % 16); }

}  // namespace ai
