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

// The moves below return 1 when they gave the unit something to do.
// An idle enemy walks to the nearest engaged comrade within 1000 pixels
// (both distances added).
int seek_fighting_comrade(int unit);
// A goal 5 to 9 rows behind the unit and 0 to 9 columns aside.
int fall_back(int unit);
// A task-3 guard joins a fight over the unit it guards, or any fight with
// an enemy.
int join_fight_in_progress(int unit);
// After a blocked shot: the first free cell of the grid round the unit from
// which the target can be seen; else the unit closes in (and 0).
int seek_firing_cell(int unit);
// A ready enemy on the grid round the searcher, seeing the target from the
// same side, flanks it.
int call_flanker(int searcher, int target);
// The engaged unit still sees its target (its comrades on it join in), or
// loses it and is ready again.
int confirm_target(int unit);
