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

// A marker near the map's edge: the exit zone keeps its 11 cells and is
// moved inside the map's border, as a game loaded there finds it again
// (the zone of a fresh start and of its save are one).
TEST_F(MissionFromFort, AnExitZoneByTheMapsEdgeIsMovedOntoTheMapWhole) {
  struct {
    int x, y;
    int x0, y0, x1, y1;
  } cases[] = {
      {10, 5, 5, 1, 15, 11},    {0, 0, 1, 1, 11, 11},   {39, 12, 30, 7, 38, 17},
      {39, 29, 30, 20, 38, 28}, {0, 29, 1, 20, 11, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    SetUp();
    gen::set_tile(10, 20, gen::grass_tile);
    gen::set_tile(c.x, c.y, gen::start_marker_tile);
    level_number = 2;
    base_mode = 0;
    base_party_placed = 0;
    place_party_at_start();
    EXPECT_EQ(exit_zone.x0[0], c.x0);
    EXPECT_EQ(exit_zone.y0[0], c.y0);
    EXPECT_EQ(exit_zone.x1[0], c.x1);
    EXPECT_EQ(exit_zone.y1[0], c.y1);
  }
}

}  // namespace
