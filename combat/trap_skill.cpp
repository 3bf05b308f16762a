#include "combat/trap_skill.h"

#include "app/call_log.h"

bool set_trap(int unit) {
  note_call("set_trap", unit);
  return false;
}

bool rope_trap_cell_answer = false, diggable_cell_answer = false;

bool is_rope_trap_cell(std::int32_t) { return rope_trap_cell_answer; }
bool is_diggable_cell(std::int32_t, int kind) { return kind == 4 && diggable_cell_answer; }
