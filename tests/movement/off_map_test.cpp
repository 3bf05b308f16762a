// A unit whose cell lies off the map (a record from a file) on a map
// narrower than the 25 columns that scale a row to pixels: nothing is
// planned for it, whatever its goal.
#include <climits>

#include "movement/path_planner.h"
#include "movement/path_requests.h"
#include "path_fixture.h"
#include "world/unit_table.h"

namespace {

class OffMap : public PathMap {};

TEST_F(OffMap, AUnitOffTheMapGetsNoPlan) {
  gen::build_map(12, 9);
  const std::int32_t cells[] = {INT_MAX - 15, 12 * 9, -5};
  const std::int32_t goals[] = {-1, 3 * 12 + 3};
  for (std::int32_t at : cells)
    for (std::int32_t goal : goals) {
      SCOPED_TRACE(std::to_string(at) + " to " + std::to_string(goal));
      unit_record& u = gen::add_unit(1, 1, 5, 5);
      u.cell = at;
      u.target_cell = 77;
      u.dest_x = u.dest_y = 125;
      long_path_done = 0;
      path_target_cell = goal;
      plan_unit_path(1);
      EXPECT_EQ(u.moving, 0);
      EXPECT_EQ(u.target_cell, 77);
      EXPECT_EQ(u.dest_x, 125);
      EXPECT_EQ(u.dest_y, 125);
      EXPECT_EQ(u.x, 125);
    }
}

}  // namespace
