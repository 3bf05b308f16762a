// The trap skill: a hero that arrives where it was sent with the skill
// armed digs a pit or strings a rope trap.
#pragma once
#include <cstdint>

// Lays the unit's trap where it stands; true when one was laid. Until the
// traps exist it only notes the call and lays nothing.
bool set_trap(int unit);
// The cell tests of the pointer: a cell a rope trap can be strung on, and
// a cell a pit can be dug in (kind 4). Until the traps exist they answer
// the values below for every cell (none by default).
bool is_rope_trap_cell(std::int32_t cell);
bool is_diggable_cell(std::int32_t cell, int kind);
extern bool rope_trap_cell_answer, diggable_cell_answer;
