/*
 * Derives a range in cells from the weapon kind and the range items carried, then lets
 * adjust_enemy_range change it for side 1.
 */
#include "combat/weapon_range.h"

#include "combat/character_ai.h"
#include "combat/equipment_bits.h"
#include "world/unit_table.h"

int weapon_range(int slot) {
  if (slot < 0 || slot >= unit_slots) return 1;
  const unit_record& u = unit_table[std::size_t(slot)];
  // Picks between the two ranges by one equipment bit: a bow reaches 8, or 13 with bow_range set.
  const auto with = [&u](std::uint32_t bit, int longer, int range) { return (u.equip_bits & bit) ? longer : range; };
  int range = 1;
  switch (u.weapon_kind) {
    case weapon::axe: range = with(equip::axe_range, 8, 3); break;
    case weapon::thrown:
    case weapon::bone:
    case weapon::blunderbuss:
    case weapon::dynamite: range = 4; break;
    case weapon::pistol: range = with(equip::silver_pistol, 8, 4); break;
    case weapon::musket: range = with(equip::musket_range, 12, 7); break;
    case weapon::bow: range = with(equip::bow_range, 13, 8); break;
    default: break;
  }
  return u.side == 1 ? adjust_enemy_range(slot, range) : range;
}
