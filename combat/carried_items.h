// Questions about the items a unit carries.
#pragma once

// 1 when the unit carries the kind in one of its eight inventory slots;
// with remove set the first such slot is emptied.
int has_item(int unit, int kind, int remove);
// Tells the player that a picked-up item lets the unit use a skill.
void announce_skill_item(int unit, int kind);
