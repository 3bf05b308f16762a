// Weapon classes of the shop's items.
#pragma once

// 0 when the kind is no weapon, 1 when it is a weapon of another class than
// the unit's weapon kind, 2 when of the same class.
int weapon_class_check(int unit, int kind);
