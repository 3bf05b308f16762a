// Maps for the path tests: the world's globals as a level in single play
// leaves them, the path switches at rest.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world_fixture.h"
#include "movement/grid_search.h"
#include "movement/path_buffers.h"
#include "tools/testfiles/path_maps.h"
#include "world/cell_queries.h"

inline void reset_path_globals() {
  reset_world_globals();
  ignored_unit = no_unit;
  path_avoid_flags = 0;
  grid_inner_border = 0;
  path_buffer_failures_to_come = 0;
}

class PathMap : public ::testing::Test {
 protected:
  void SetUp() override {
    init_tile_attributes();
    fill_neighbour_offsets();
    gen::build_map(40, 40);
    reset_path_globals();
    call_log = &calls;
    game_message_tap = keep_message;
    sent_messages().clear();
  }
  void TearDown() override {
    call_log = nullptr;
    game_message_tap = nullptr;
    reset_path_globals();
  }
  std::vector<std::string> calls;
};

#include "movement/marker_tile.h"
#include "movement/path_planner.h"
#include "movement/path_requests.h"
#include "movement/unit_side_record.h"
#include "movement/world_update.h"
#include "world/unit_table.h"

// A map with units that plan and walk.
class PathUnits : public PathMap {
 protected:
  void SetUp() override {
    PathMap::SetUp();
    reset_request_switches();
  }
  void TearDown() override {
    reset_request_switches();
    PathMap::TearDown();
  }
  static void reset_request_switches() {
    path_in_formation = 0;
    path_group_leader = 0;
    avoid_occupied_cells = 0;
    long_path_done = 0;
    path_forced = 0;
    marker_tile_present = 0;
    planning_failures.fill(0);
  }
  static std::int32_t cell(int x, int y) { return y * map_width + x; }
  // One request of the unit to cell (x, y), as the first of a world step.
  static void plan(int unit, int x, int y) {
    long_path_done = 0;
    path_target_cell = cell(x, y);
    plan_unit_path(unit);
  }
  // World steps until the unit stands still on the cell or n steps passed;
  // the steps taken.
  static int walk(int unit, int x, int y, int n = 3000) {
    const unit_record& u = unit_table[std::size_t(unit)];
    for (int i = 0; i < n; ++i) {
      if (u.moving == 0 && u.x == x * 25 && u.y == y * 25) return i;
      update_world();
    }
    return n;
  }
  // The route stored in the unit: its waypoint cells 0..last_waypoint.
  static std::vector<std::int32_t> route(int unit) {
    const unit_record& u = unit_table[std::size_t(unit)];
    std::vector<std::int32_t> cells;
    for (int i = 0; i <= u.last_waypoint && i < waypoint_slots; ++i) cells.push_back(u.waypoints[i].cell);
    return cells;
  }
};
