// The cached system metrics and small control-state helpers.
#pragma once
#include <array>
#include <cstdint>

extern std::array<std::int32_t, 100> system_metrics;  // indexed by the layer's SM_ numbers

void cache_system_metrics();
void empty_handler();  // a timer handler that does nothing
// Sets a control's state to normal; flags bit 0x10 also redraws it.
void reset_control_state(int surface, int user_id, int flags);
