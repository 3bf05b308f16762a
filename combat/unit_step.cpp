#include "combat/unit_step.h"

#include "app/call_log.h"

void step_unit(int unit, int) { note_call("step_unit", unit); }
