// Questions about the items a unit carries.
#pragma once

// 1 when the unit carries the kind in one of its eight inventory slots;
// with remove set the first such slot is emptied.
int has_item(int unit, int kind, int remove);
// A unit of the local player (or any own unit in single play) that has a
// skill the new item serves is told it can use it (the map, shovel, rope,
// telescope, axe, deer and beaver skins, ointment and medical kit); a second
// copy is news only for the ointment and the kit. The skill bar follows.
void announce_skill_item(int unit, int kind);
