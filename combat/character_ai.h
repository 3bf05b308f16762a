// The decisions of the characters that the player does not lead.
#pragma once

// One world step of the character AI; until it decides, notes the call.
void update_character_ai();
// An enemy whose hold ran out goes back to its target cell; until the AI
// exists, notes the call.
void replan_to_target_cell(int unit);
// The range a side-1 unit's weapon has: the range as it is.
int adjust_enemy_range(int unit, int range);
