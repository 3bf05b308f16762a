#include "combat/character_ai.h"

#include "app/call_log.h"

void update_character_ai() { note_call("update_character_ai"); }
void replan_to_target_cell(int unit) { note_call("replan_to_target_cell", unit); }

int adjust_enemy_range(int, int range) { return range; }
