/*
 * Lays rectangles of water on a map that is already built and fills boat table entries in place.
 * Placing a boat resets its whole record, so the two-boat set-up gives destinations and crews only
 * afterwards.
 */
#include "tools/levels/map_builder_boats.h"

#include "movement/boats.h"
#include "tools/levels/map_builder.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace gen {

void fill_lake(int x0, int y0, int x1, int y1) { fill_tiles(x0, y0, x1, y1, water_tile); }

void build_lake_with_spit_and_inlet() {
  fill_lake(4, 4, 35, 25);
  fill_tiles(19, 4, 20, 12, grass_tile);
  fill_lake(8, 26, 11, 28);
}

void build_edge_lakes() {
  fill_lake(0, 0, map_width - 1, 1);
  fill_lake(0, map_height - 2, map_width - 1, map_height - 1);
  fill_lake(0, 0, 1, map_height - 1);
  fill_lake(map_width - 2, 0, map_width - 1, map_height - 1);
}

void put_boat(int b, int x, int y, int heading, int side) {
  boat_record& r = boat_records[std::size_t(b)];
  r = boat_record{};
  r.box_x = r.dest_x = r.last_x = x * 25;
  r.box_y = r.dest_y = r.last_y = y * 25;
  r.heading = std::int8_t(heading);
  r.boat_side = std::int8_t(side);
  for (std::int32_t& c : r.crew) c = -1;
  r.shuttle_cells[0] = r.shuttle_cells[1] = -1;
  // Two cells right and two down from the corner: on a map 40 wide, a boat at (5, 6) gets 8 * 40 +
  // 7 = 327.
  r.centre_cell = std::int16_t((y + 2) * map_width + x + 2);
  r.steersman = 255;
  r.boarding_cell = -1;
}

void put_facing_boats(int b0, int b1, int x0, int x1, int y, int r) {
  put_boat(b0, x0, y, 6);
  put_boat(b1, x1, y, 2);
  boat_records[std::size_t(b0)].dest_x = x1 * 25;
  boat_records[std::size_t(b1)].dest_x = x0 * 25;
  for (int i = 0; i < 4; ++i) {
    const int b = i < 2 ? b0 : b1;
    add_unit(r + i, 3, 1, 1);
    // Rowers r and r + 1 take crew places 1 and 2 of b0, r + 2 and r + 3 the same places of b1;
    // place 0 stays -1.
    boat_records[std::size_t(b)].crew[1 + i % 2] = r + i;
    unit_table[std::size_t(r + i)].boat_plus_one = std::uint8_t(b + 1);
  }
}

}  // namespace gen
