// The trap skill: a hero that arrives where it was sent with the skill
// armed digs a pit or strings a rope trap.
#pragma once

// Lays the unit's trap where it stands; true when one was laid. Until the
// traps exist it only notes the call and lays nothing.
bool set_trap(int unit);
