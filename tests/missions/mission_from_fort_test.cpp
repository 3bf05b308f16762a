// The party leaving the fort for its next mission: the mission's map places
// it by its own start marker, not by the fort's cells.
#include "fort_fixture.h"

#include "missions/party_start.h"

namespace {

class MissionFromFort : public FortMap {
 protected:
  void SetUp() override {
    FortMap::SetUp();
    // The first mission's map, 40 x 30, its start marker on (10, 20) and
    // the party's eight cells on the row below.
    gen::build_map(40, 30);
    gen::set_tile(10, 20, gen::start_marker_tile);
    for (int s = 0; s < 8; ++s) level_start_cells[std::size_t(s)] = 21 * 40 + 8 + s;
    for (int s = 0; s < 4; ++s) gen::add_unit(s, 0, 30 + s, 5).roster_id = std::uint8_t(s);
  }
};

TEST_F(MissionFromFort, ThePartyStandsOnTheMissionsCellsRoundItsMarker) {
  for (const int level : {1, 19, 2}) {
    SCOPED_TRACE(level);
    SetUp();
    set_local_side(level == 19 ? 1 : 0);
    level_number = level;
    base_mode = 2;  // the mission is being started from the fort
    base_party_placed = 0;
    place_party_at_start();
    // Every member of the party, not the hero alone, on its cell.
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(unit_table[std::size_t(s)].status, 0) << s;
      EXPECT_EQ(unit_table[std::size_t(s)].cell, 21 * 40 + 8 + s) << s;
    }
    EXPECT_EQ(level_start_cells[0], 21 * 40 + 8);
    // The exit zone and the flag round the mission's marker.
    EXPECT_EQ(exit_zone.x0[0], 5);
    EXPECT_EQ(exit_zone.y0[0], 15);
    EXPECT_EQ(exit_zone.x1[0], 15);
    EXPECT_EQ(exit_zone.y1[0], 25);
    EXPECT_EQ(item_plane[20 * 40 + 10], 30002);
  }
}

// The party walked the fort's road to its exit before the mission: the
// goal of that walk is a cell of the 200 x 200 fort, far beyond the
// mission's 1200 cells. On the mission's map each member heads for the
// cell it stands on, so a game saved there names only cells of its map.
TEST_F(MissionFromFort, ThePartyLeavesTheFortsGoalsBehind) {
  level_number = 1;
  base_mode = 2;
  base_party_placed = 0;
  for (int s = 0; s < 4; ++s) unit_table[std::size_t(s)].target_cell = 194 * 200 + 115 + s;
  place_party_at_start();
  for (int s = 0; s < 4; ++s) EXPECT_EQ(unit_table[std::size_t(s)].target_cell, 21 * 40 + 8 + s) << s;
}

}  // namespace
