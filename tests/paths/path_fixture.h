// Maps for the path tests: the world's globals as a level in single play
// leaves them, the path switches at rest.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tick/world_fixture.h"
#include "movement/grid_search.h"
#include "movement/path_buffers.h"
#include "tools/path_maps.h"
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
