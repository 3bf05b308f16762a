// The in-view panels: an older kind of pop-up drawn inside the main view
// (owner kind 'e', surface 101). No screen opens one and their slot ranges
// are empty; their records and depth stay for the drawing code that reads
// them.
#pragma once
#include <array>
#include <cstdint>

struct panel_record {
  std::array<char, 52> title{};
  std::int32_t x = 0, y = 0, right = 0, bottom = 0, width = 0, height = 0;
  std::int32_t placement = 0;
};
constexpr int PANEL_LEVELS = 3;
extern std::array<panel_record, PANEL_LEVELS> panel_records;
extern std::int32_t panel_depth;  // 0 to 2
// The panel at the current depth.
const panel_record& current_panel();
