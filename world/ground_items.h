// Items laid on the ground.
#pragma once
#include <cstdint>

// Puts an item kind on one cell: refused (false) when the cell is blocked,
// off the map or in its first row or column, or already holds an item.
// A seen cell gets the redraw mark.
bool place_ground_item(int kind, std::int32_t cell, int unit, int keep_trap);
// Puts the item on the cell or one of its neighbours (W, SW, NE, N, NW, E,
// SE, S as the map's edges allow); the chosen cell + 1, 0 when none took
// it or the cell is water.
std::int32_t drop_item_near(int kind, std::int32_t cell, int unit, int keep_trap);
