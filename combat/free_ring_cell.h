// Stepping a unit off the cell it stands on, onto a free cell nearby.
#pragma once

// Puts the unit at once on the first cell of the 24-cell ring round its
// centre cell (neighbour_offsets order) that lies inside the map's border,
// is neither occupied nor blocked for it and holds no barricade piece and no
// trigger; its old cell is marked for redraw. False when none qualifies:
// the unit stays.
bool move_unit_to_free_ring_cell(int unit);
