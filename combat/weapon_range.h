// The range of a unit's weapon.
#pragma once

// The unit's weapon range in cells, from its weapon kind and equipment.
int weapon_range(int slot);
