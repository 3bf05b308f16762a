/*
 * Reads a hundred system metrics into a table whose index is the metric number, then derives four
 * sizes from that table; all stay zero until cache_system_metrics runs.
 */
#include "app/system_metrics.h"

#include "platform/types.h"
#include "platform/window.h"

std::array<std::int32_t, 100> system_metrics{};
std::int32_t min_window_width_rounded = 0;
std::int32_t min_window_height_rounded = 0;
std::int32_t caption_height_less_one = 0;
std::int32_t caption_height_plus_one = 0;

void cache_system_metrics() {
  for (int i = 0; i < int(system_metrics.size()); ++i) system_metrics[std::size_t(i)] = plat::get_system_metrics(i);
  // A minimum width of 132 gives 16 * 8 + 8 = 136.
  min_window_width_rounded = system_metrics[plat::SM_CXMIN] / 8 * 8 + 8;
  min_window_height_rounded = system_metrics[plat::SM_CYMIN] / 8 * 8 + 8;
  caption_height_less_one = system_metrics[plat::SM_CYCAPTION] - 1;
  caption_height_plus_one = system_metrics[plat::SM_CYCAPTION] + 1;
}

void empty_handler() {}
