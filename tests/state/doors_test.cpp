/*
 * Moves characters in and out of a small building and checks what operate_doors_near does to them
 * and around them. The fixture rebuilds the global map, unit table and level state before each
 * test, because the door code works on those globals. A test first places a unit with move and
 * then calls operate_doors_near for it, with 1 for a step in play and 0 for placement. The results
 * are read from the unit's record, the requested sounds, the redraw counter and the recorded
 * boxes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "services/box_recorder.h"
#include "sound/sound_helpers.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/cell_queries.h"
#include "world/doors.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/settings.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

namespace {

// A cell number is row * 10 + column: 25 and 26 lie side by side in the building's row 2, and 62
// is open ground in row 6.
constexpr std::int32_t inside = 2 * 10 + 5, inside2 = 2 * 10 + 6, outside = 6 * 10 + 2;

int fx_count(const char* name) {
  int n = 0;
  for (const std::string& s : requested_sounds()) n += s == name ? 1 : 0;
  return n;
}

}  // namespace

// A 10 x 10 map with building region 1 at columns 5 and 6 of rows 2 and 3,
// two own characters outside it, the game screen up.
class Doors : public ::testing::Test {
 protected:
  void SetUp() override {
    alloc_map_planes(0);
    init_tile_attributes();
    // The planes are global, so their whole capacity is reset, not just the 100 cells of this map.
    for (std::int32_t c = 0; c < plane_cell_capacity; ++c) {
      tile_plane[c] = 1;
      region_plane[c] = 0;
      height_plane[c] = 0;
    }
    map_width = map_height = 10;
    map_cell_count = 100;
    // Row 2 becomes region 1 and row 3 region 7, which gives the key test a region of its own.
    for (int y = 2; y <= 3; ++y)
      for (int x = 5; x <= 6; ++x) region_plane[y * 10 + x] = y == 2 ? 1 : 7;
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
    clear_requested_sounds();
  }
  void TearDown() override { screen_mode = 0; }
  // Positions count 25 units a cell, so cell 26 becomes x 150, y 50. The cells are set from the
  // record afterwards, so x and y must be written first.
  void move(int s, std::int32_t cell) {
    unit_record& u = unit_table[std::size_t(s)];
    u.x = (cell % 10) * 25;
    u.y = (cell / 10) * 25;
    set_unit_cells(u);
  }
  // The counter runs modulo 20, so 20 is added before subtracting: from 19 to 0 is (0 + 20 - 19) %
  // 20 = 1. Twenty redraws would read as none.
  int redraws_since(std::uint8_t before) const { return (render_frame_counter + 20 - before) % 20; }
  BoxRecorder boxes;
};

TEST_F(Doors, TheFirstToEnterOpensTheLastToLeaveCloses) {
  const std::uint8_t frames = render_frame_counter;
  move(0, inside);
  operate_doors_near(0, 1);
  move(1, inside2);
  operate_doors_near(1, 1);
  EXPECT_EQ(unit_table[0].building, 1);
  EXPECT_EQ(unit_table[1].building, 1);
  // Two have entered but one sound was asked for: the second found the building already occupied.
  EXPECT_EQ(fx_count("FX_DOPEN.WAV"), 1);
  EXPECT_EQ(redraws_since(frames), 1);
  move(0, outside);
  operate_doors_near(0, 1);
  EXPECT_EQ(unit_table[0].building, 0);
  EXPECT_EQ(fx_count("FX_DCLSE.WAV"), 0);
  move(1, outside);
  operate_doors_near(1, 1);
  EXPECT_EQ(fx_count("FX_DCLSE.WAV"), 1);
  EXPECT_EQ(unit_table[1].building, 0);
}

TEST_F(Doors, PlacementEntersSilentlyAndRevealsNobody) {
  unit_table[2].building = 1;
  unit_table[2].hidden_inside = 1;
  move(0, inside);
  operate_doors_near(0, 0);
  EXPECT_EQ(unit_table[0].building, 1);
  EXPECT_EQ(unit_table[2].hidden_inside, 1);
  EXPECT_TRUE(requested_sounds().empty());
  // Entering in play finds the occupant.
  move(1, inside2);
  operate_doors_near(1, 1);
  EXPECT_EQ(unit_table[2].hidden_inside, 0);
}

TEST_F(Doors, Level13WantsTheBronzeKey) {
  level_number = 13;
  const std::int32_t door = 3 * 10 + 5;  // region 7
  // Each attempt sends the character two cells back, to 33, but the box comes up only the first
  // time; locked_door_message_state then stays at 1.
  for (int attempt = 0; attempt < 3; ++attempt) {
    move(0, door);
    operate_doors_near(0, 1);
    EXPECT_EQ(unit_table[0].target_cell, door - 2);
    EXPECT_EQ(unit_table[0].building, 0);
  }
  EXPECT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_EQ(locked_door_message_state, 1);
  // An ally goes back one cell; the key opens the door.
  unit_table[1].side = 3;
  move(1, door);
  operate_doors_near(1, 1);
  EXPECT_EQ(unit_table[1].target_cell, door - 1);
  unit_table[0].inventory[3] = 3;
  // Unit 0 is still on the door cell from the last attempt, so only the key has changed.
  operate_doors_near(0, 1);
  EXPECT_EQ(unit_table[0].building, 7);
}
