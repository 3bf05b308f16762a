// The close-up windows (hawk views): 5 x 5 cells of the map round one unit,
// drawn into floating windows 11 to 19 with the map drawers pointed there.
#pragma once
#include <array>
#include <cstdint>

constexpr int closeup_count = 9;
constexpr int closeup_cells = 5;
constexpr int closeup_size = 125;  // pixels of the content below the 18-row caption

// Per close-up: map row and column of its top-left cell and the unit it
// follows. Also called hawk_origin_row, hawk_origin_col, hawk_unit.
extern std::array<std::int32_t, closeup_count> closeup_top;
extern std::array<std::int32_t, closeup_count> closeup_left;
extern std::array<std::int32_t, closeup_count> closeup_unit;
// The close-up being drawn. Also called current_hawk.
extern std::int32_t current_closeup;
