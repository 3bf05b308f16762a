// The builder's maps for boats: lakes of surface water on the grass of
// build_map, and boats put on them.
#pragma once
#include <cstdint>

namespace gen {

// Water over the rectangle from (x0, y0) to (x1, y1), both included.
void fill_lake(int x0, int y0, int x1, int y1);
// On the 40 x 30 map: a lake from (4, 4) to (35, 25) with a spit of land
// down its middle from the north shore (columns 19 and 20, rows 4 to 12) and
// an inlet cut into the south shore (columns 8 to 11, rows 26 to 28).
void build_lake_with_spit_and_inlet();
// Water two cells wide along every edge of the map.
void build_edge_lakes();
// Boat b in use, its top-left corner on cell (x, y), heading as given and at
// rest there, of the side, with no crew and no shuttle.
void put_boat(int b, int x, int y, int heading, int side = 0);
// Two boats on one row facing each other, b0 heading east at cell (x0, y),
// b1 heading west at (x1, y), each sailing for the other's place, two
// rowers each (slots r, r + 1 and r + 2, r + 3).
void put_facing_boats(int b0, int b1, int x0, int x1, int y, int r);

}  // namespace gen
