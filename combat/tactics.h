// The tactical moves of units the player does not lead: stealth, flanking,
// falling back, seeking a firing cell, keeping or losing a target.
#pragma once
#include <cstdint>

// 1 when `hidden` is hidden from `observer` by its active skills: in
// ambush while standing; camouflaged, standing and more than 75 pixels away
// on an axis; speaking the dialect more than 100 away; in the deer skin, or
// the beaver's in the water, more than 24 away (74 for class 6).
int beyond_reach(int hidden, int observer);
// 10 when the unit is left of and above the other, 14 left and not above,
// 2 not left and above, 6 otherwise (by pixel positions).
int relative_quadrant(int unit, int other);
// Plans the flanker's path to the cell ten across and three along (or the
// other way round) from the target in quadrant q; 0 when that cell would
// fall off the map's inner part, or the target's cell is no map cell.
int flank_cell(int flanker, int target, int quadrant);
// 1 when the sight line from `cell` to the other unit's top-left cell is
// clear, walked as a shot from that cell would be.
int trace_clear_line(int unit, int other, std::int32_t cell);

