#include "combat/unit_step.h"

#include "app/call_log.h"

void step_unit(int unit, int) { note_call("step_unit", unit); }

std::int32_t throw_target_cell = -1;
void report_reload_progress(int unit) { note_call("report_reload_progress", unit); }
