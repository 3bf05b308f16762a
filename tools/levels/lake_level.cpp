// Level 12: a lake crossed by boat, from the map's north edge to its south
// edge, so that nobody walks round it. The party stands on the west shore with
// its canoe moored beside it (rowers 8 and 9 aboard once the level starts);
// a French canoe with three Indians (50 to 52) shuttles far to the south,
// out of the party's sight and reach.
#include "movement/boats.h"
#include "tools/gen.h"
#include "tools/levels/people.h"
#include "tools/levels/map_builder_boats.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace gen {
namespace {

constexpr std::uint16_t lake_grass = 1, lake_wall = 430;
constexpr int lake_x0 = 13, lake_x1 = 28;
constexpr int party_marker_x = 8, party_marker_y = 9;
constexpr int own_boat_x = 13, own_boat_y = 8;                             // heading east, by the party
constexpr int french_boat_x = 24, french_boat_y = 32, french_goal_x = 14;  // heading west

void lake_paint(int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int c = y * w + x;
      std::uint16_t t = lake_grass;
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) t = lake_wall;
      else if (x >= lake_x0 && x <= lake_x1)            // from the north edge to the south: no way round
        t = std::uint16_t(797 + (x * 7 + y * 3) % 38);  // water, 797 to 834
      tile_plane[c] = t;
      height_plane[c] = 0;
    }
}

}  // namespace

void make_lake_level(int width, int height, int side) {
  lake_paint(width, height);
  party_count = 4;
  first_npc_slot = 8;
  const int british[4] = {0, 2, 3, 4}, french[4] = {7, 11, 12, 13};
  place_party(width, party_marker_x, party_marker_y, side ? french : british, party_count);
  // The rowers wait by the boat; the level start seats them.
  constexpr std::uint8_t rower = 30, boat_crew = 11;  // their figures
  person(8, own_boat_x - 1, own_boat_y + 1, 1, side, 3).sprite_code = rower;
  person(9, own_boat_x - 1, own_boat_y + 2, 1, side, 3).sprite_code = rower;
  for (int s = 50; s <= 52; ++s)
    person(s, french_boat_x + 1 + (s - 50), french_boat_y + 1, 5, 1 - side, 1).sprite_code = boat_crew;
  people_count = unit_count = 53;
  level_counter_2 = std::uint8_t(party_count);
  put_boat(0, own_boat_x, own_boat_y, 6, side);
  // The French boat's destination is written in cells, and its first
  // shuttle cell is that cell; the level start makes the rest.
  put_boat(1, french_boat_x, french_boat_y, 2, 1 - side);
  boat_records[1].dest_x = french_goal_x;
  boat_records[1].dest_y = french_boat_y;
  boat_records[1].shuttle_cells[0] = std::int16_t(french_boat_y * width + french_goal_x);
  for (int b = 2; b < boat_slots; ++b) disable_boat(b);
}

}  // namespace gen
