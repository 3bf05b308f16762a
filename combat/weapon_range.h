// The range of a unit's weapon.
#pragma once

// The range in cells of the unit's weapon kind, the longer one with the
// weapon's range item; an enemy's passes through adjust_enemy_range. A kind
// outside 1 to 8 (or a slot outside the table) reaches 1.
int weapon_range(int slot);
