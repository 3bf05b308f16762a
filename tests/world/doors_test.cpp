#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/call_log.h"

#include "box_recorder.h"
#include "sound/sound_effects.h"
#include "sound/speech_lines.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/mission_end.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "movement/unit_cells.h"
#include "world/cell_queries.h"
#include "world/doors.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/settings.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

namespace {

constexpr std::int32_t inside = 2 * 10 + 5, inside2 = 2 * 10 + 6, outside = 6 * 10 + 2;

// The effect asked for since the last call, "" for none.
std::string fx_since() {
  const std::string name = last_fx_request ? last_fx_request : "";
  last_fx_request = nullptr;
  return name;
}

}  // namespace

// A 10 x 10 map with building region 1 at columns 5 and 6 of rows 2 and 3,
// two own characters outside it, the game screen up.
class Doors : public ::testing::Test {
 protected:
  void SetUp() override {
    alloc_map_planes(0);
    init_tile_attributes();
    for (std::int32_t c = 0; c < plane_cell_capacity; ++c) {
      tile_plane[c] = 1;
      region_plane[c] = 0;
      height_plane[c] = 0;
      occupancy_plane[c] = 0;
    }
    map_width = map_height = 10;
    map_cell_count = 100;
    // Hut floors: the renderer lifts the roof of a building with a viewer in it.
    for (int y = 2; y <= 3; ++y)
      for (int x = 5; x <= 6; ++x) {
        region_plane[y * 10 + x] = y == 2 ? 1 : 7;
        tile_plane[y * 10 + x] = 434;
      }
    unit_table.fill(unit_record{});
    for (int s = 0; s < 3; ++s) {
      unit_table[std::size_t(s)].side = 0;
      move(s, outside);
    }
    unit_count = people_count = 3;
    level_number = 1;
    base_mode = underground = 0;
    mission_end_code = 0;
    scroll_x = scroll_y = 0;
    view_cols = view_rows = 20;
    screen_mode = GAME_SCREEN;
    roof_lifted.fill(0);
    locked_door_message_state = 0;
    subtitles_on = 0;
    last_fx_request = nullptr;
  }
  void TearDown() override { screen_mode = 0; }
  void move(int s, std::int32_t cell) {
    unit_record& u = unit_table[std::size_t(s)];
    if (cell_in_map(u.cell) && occupancy_plane[u.cell] == s + 1) occupancy_plane[u.cell] = 0;
    u.x = (cell % 10) * 25;
    u.y = (cell / 10) * 25;
    // A new centre cell settles over two updates (a step and the next).
    update_unit_cells(s);
    update_unit_cells(s);
  }
  // A full redraw settles every roof again: a mark on a region without a
  // building shows whether one ran.
  void mark_roofs() { roof_lifted[20] = 1; }
  bool redrawn() const { return roof_lifted[20] == 0; }
  BoxRecorder boxes;
};

TEST_F(Doors, TheFirstToEnterOpensTheLastToLeaveCloses) {
  mark_roofs();
  move(0, inside);
  operate_doors_near(0, 1);
  EXPECT_EQ(fx_since(), "FX_DOPEN.WAV");
  EXPECT_TRUE(redrawn());
  EXPECT_EQ(roof_lifted[1], 1);
  mark_roofs();
  move(1, inside2);
  operate_doors_near(1, 1);
  EXPECT_EQ(fx_since(), "");
  EXPECT_EQ(unit_table[0].building, 1);
  EXPECT_EQ(unit_table[1].building, 1);
  EXPECT_FALSE(redrawn());
  move(0, outside);
  operate_doors_near(0, 1);
  EXPECT_EQ(unit_table[0].building, 0);
  EXPECT_EQ(fx_since(), "");
  move(1, outside);
  operate_doors_near(1, 1);
  EXPECT_EQ(fx_since(), "FX_DCLSE.WAV");
  EXPECT_EQ(unit_table[1].building, 0);
}

TEST_F(Doors, PlacementEntersSilentlyAndRevealsNobody) {
  unit_table[2].building = 1;
  unit_table[2].hidden_inside = 1;
  move(0, inside);
  operate_doors_near(0, 0);
  EXPECT_EQ(unit_table[0].building, 1);
  EXPECT_EQ(unit_table[2].hidden_inside, 1);
  EXPECT_EQ(fx_since(), "");
  // Entering in play finds the occupant.
  move(1, inside2);
  operate_doors_near(1, 1);
  EXPECT_EQ(unit_table[2].hidden_inside, 0);
}

TEST_F(Doors, Level13WantsTheBronzeKey) {
  level_number = 13;
  const std::int32_t door = 3 * 10 + 5;  // region 7
  std::vector<std::string> calls;
  call_log = &calls;
  for (int attempt = 0; attempt < 3; ++attempt) {
    move(0, door);
    operate_doors_near(0, 1);
    EXPECT_EQ(unit_table[0].target_cell, door - 2);
    EXPECT_EQ(unit_table[0].building, 0);
  }
  call_log = nullptr;
  // Said once, in the message window of the game screen.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "show_message_box(10)"), 1);
  EXPECT_EQ(current_message_kind, 10);
  EXPECT_EQ(locked_door_message_state, 1);
  // An ally goes back one cell; the key opens the door.
  unit_table[1].side = 3;
  move(1, door);
  operate_doors_near(1, 1);
  EXPECT_EQ(unit_table[1].target_cell, door - 1);
  unit_table[0].inventory[3] = 3;
  operate_doors_near(0, 1);
  EXPECT_EQ(unit_table[0].building, 7);
}
