// The decisions of the characters, once per world step after the view is
// drawn: scripted roles, patrols, leaving the map, boats, rout, capture,
// the "Avec Moi" ring, the heroes' skill charge and, when a unit's action
// timer runs out, what it attacks or where it goes.
#pragma once

// One AI step over the people slots. Nothing while the game is paused.
// Notes the call.
void update_character_ai();
// A unit's path planned again to its target cell (its own cell when that
// is no map cell); with no target cell, only a unit delivered into a
// building walks to the first party member. Notes the call.
void replan_to_target_cell(int unit);
// 1 when the unit is routed, already or by this call: below 50 morale a
// draw of 0..99 above its experience sends it fleeing to the map's top row
// and lowers the morale of its side (enemies) or of everybody else.
int check_rout(int unit);

// The small task routines of the step.
// A task-0 enemy standing on its target cell leaves the map (on levels 1
// and 24 it stays and is counted out each step); true when it did.
bool leave_at_target_cell(int unit);
// Level 28: the escort reaching cell 780 before the joiner joined kills
// him and ends the mission.
void check_level28_escort();
// Task 2: on reaching its patrol point the unit heads for the next one.
void advance_patrol(int unit);
// The unit's four corner cells get the redraw mark.
void mark_unit_cells_for_redraw(int unit);

// The range a side-1 unit's weapon has: the range as it is.
int adjust_enemy_range(int unit, int range);
