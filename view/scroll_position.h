// The view's origin on the map in cells (top-left visible column and row).
#pragma once
#include <cstdint>

extern std::int32_t scroll_x;
extern std::int32_t scroll_y;
