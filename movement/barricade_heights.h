// Cells of placed objects (barricade pieces) lie lower than the ground.
#pragma once

// Lowers by 10 the height of the cells whose item is 0x4000..0x400B and
// whose height is not negative.
void lower_special_cell_heights();
