// Keeping a unit's cells in step with its pixel position.
#pragma once

// Recomputes the four corner cells and the centre cell of the unit from its
// pixel position and marks it in the occupancy plane.
void update_unit_cells(int slot);
