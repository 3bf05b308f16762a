// The cached system metrics of the window layer.
#pragma once
#include <array>
#include <cstdint>

extern std::array<std::int32_t, 100> system_metrics;  // indexed by the layer's SM_ numbers
// The minimum window width and height brought up to a multiple of 8: the
// metric / 8 x 8 + 8, which adds 8 even to an exact multiple.
extern std::int32_t min_window_width_rounded;
extern std::int32_t min_window_height_rounded;
extern std::int32_t caption_height_less_one;
extern std::int32_t caption_height_plus_one;

void cache_system_metrics();
void empty_handler();  // a timer handler that does nothing
