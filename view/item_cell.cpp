#include "view/item_cell.h"

// The view does not draw single cells yet: the cell's redraw mark makes the
// next frame present it.
void redraw_item_cell(std::int32_t, int) {}
