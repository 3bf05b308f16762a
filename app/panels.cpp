/*
 * Keeps the panel records and returns the current one.
 */
#include "app/panels.h"

#include <algorithm>

std::array<panel_record, PANEL_LEVELS> panel_records{};
std::int32_t panel_depth = 0;

const panel_record& current_panel() {
  // Depth 5 would give record 2, depth -1 record 0.
  return panel_records[std::size_t(std::clamp(panel_depth, 0, PANEL_LEVELS - 1))];
}
