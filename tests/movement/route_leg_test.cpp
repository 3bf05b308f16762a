// The leg of a route the pointer context asks for: the unit's straight walk
// toward its destination, simulated and undone.
#include "movement/path_planner.h"
#include "movement/route_drawing.h"
#include "orders_fixture.h"

namespace {

class RouteLeg : public Orders {
 protected:
  void SetUp() override {
    Orders::SetUp();
    unit_record& u = gen::add_unit(3, 0, 2, 10);
    u.facing = 6;
    route_unit = 3;
  }
  unit_record& u = unit_table[3];
  // The leg toward cell (x, y); the unit's place and facing are checked after.
  int leg_to(int x, int y) {
    u.dest_x = x * 25;
    u.dest_y = y * 25;
    const int r = trace_route_leg();
    EXPECT_EQ(u.x, 50);
    EXPECT_EQ(u.y, 250);
    EXPECT_EQ(u.facing, 6);
    return r;
  }
};

TEST_F(RouteLeg, OpenGroundGetsThereAndAWallStopsTheCellBefore) {
  EXPECT_EQ(leg_to(12, 10), 0);
  EXPECT_EQ(probe_cell, cell(12, 10));
  // Occupied cells do not stop the walk.
  gen::add_unit(4, 0, 7, 10);
  occupancy_plane[cell(7, 10)] = 5;
  EXPECT_EQ(leg_to(12, 10), 0);

  gen::fill_tiles(9, 0, 9, H - 1, gen::wall_tile);
  EXPECT_EQ(leg_to(12, 10), 1);
  EXPECT_EQ(probe_cell, cell(8, 10));
  // Refused at the first step: the unit's own cell.
  gen::fill_tiles(3, 0, 3, H - 1, gen::wall_tile);
  EXPECT_EQ(leg_to(12, 10), 1);
  EXPECT_EQ(probe_cell, cell(2, 10));
}

TEST_F(RouteLeg, AGoalOffTheMapOrNoUnitIsRefused) {
  EXPECT_EQ(leg_to(60, 10), 1);
  // The last cell the unit's box fits in at the map's east edge.
  EXPECT_EQ(probe_cell, cell(W - 2, 10));
  for (int bad : {-1, 150, 1000}) {
    route_unit = bad;
    EXPECT_EQ(trace_route_leg(), 1) << bad;
  }
}

}  // namespace
