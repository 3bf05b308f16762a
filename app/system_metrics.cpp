#include "app/system_metrics.h"

#include "platform/types.h"
#include "platform/window.h"

std::array<std::int32_t, 100> system_metrics{};

void cache_system_metrics() {
  for (int i = 0; i < int(system_metrics.size()); ++i) system_metrics[std::size_t(i)] = plat::get_system_metrics(i);
}

void empty_handler() {}

// No control records exist yet.
void reset_control_state(int, int, int) {}
