/*
 * Turns a unit's type, state and surroundings into the radius, extents and scan order held in the
 * shared sight_scan, which walk_sight_sector then reads. The scan's centre is not set here, so it
 * must be in place before the walk.
 */
#include "combat/sight_scan.h"

#include "world/level_state.h"
#include "world/unit_table.h"

sight_scan_state sight_scan;

namespace {

constexpr std::uint32_t torch_bit = 0x200;

// Radius and squared radius by unit type.
void radius_of_type(int sprite_code, int* radius, int* radius_sq) {
  int r = 10, r2 = 100;
  if (sprite_code >= 5 && sprite_code <= 13) r = 11, r2 = 121;  // Indians
  else if (sprite_code == 19 || sprite_code == 34 || sprite_code == 36 || sprite_code == 38) r = 5, r2 = 25;
  else if (sprite_code == 23) r = 5, r2 = 36;  // the raccoon looks further along the diagonals
  else if (sprite_code == 35 || sprite_code == 37) r = 2, r2 = 4;
  *radius = r;
  *radius_sq = r2;
}

}  // namespace

void set_sight_radius(int unit, int with_facing) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  sight_scan_state& s = sight_scan;
  if (u.status == 0) {
    radius_of_type(u.sprite_code, &s.radius, &s.radius_sq);
  } else {
    // A body or a unit out of play: its sight fades step by step.
    s.radius = u.stepped / 10;
    // With stepped at 57 the radius is 5 and its square 25; the counter drops only after being
    // read.
    s.radius_sq = s.radius * s.radius;
    u.stepped = std::uint8_t(u.stepped - 1);
  }
  const bool torch = (u.equip_bits & torch_bit) != 0;
  int r = s.radius;
  if (underground == 0) {
    if (terrain_variant == 2 && !torch) r -= 2;
  } else if (u.side == 1 || torch) {
    r -= 2;
  } else {
    r = 2;
  }
  // Squared again only on a change: the raccoon's 36 survives at radius 5, while a cut to 3 gives
  // 9.
  if (r != s.radius) {
    s.radius = r;
    s.radius_sq = r * r;
  }
  s.left = s.right = s.up = s.down = s.radius;
  if (with_facing == 0) return;
  // Cleared first, since the state is shared and an earlier unit's diagonal order would otherwise
  // remain.
  s.order = 0;
  switch (u.facing) {
    case 0: s.up = 2; break;
    case 4: s.right = 2; break;
    case 8: s.down = 2; break;
    case 12: s.left = 2; break;
    case 9:
    case 10:
    case 11: s.order = 1; break;
    case 13:
    case 14:
    case 15: s.order = 2; break;
    // Facings 1 to 3 and 5 to 7 keep full extents here; the walk cuts their rows by facing.
    default: break;
  }
}

int normalise_facing(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  switch (u.facing) {
    case 1:
    case 15: u.facing = 0; break;
    case 3:
    case 5: u.facing = 4; break;
    case 7:
    case 9: u.facing = 8; break;
    case 11:
    case 13: u.facing = 12; break;
    // The diagonals 2, 6, 10 and 14 stay as they are.
    default: break;
  }
  return u.facing;
}
