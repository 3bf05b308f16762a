// A cave's first visit in the real window (SDL without a display): the
// party goes down the generated level 3's way down, and the view shows the
// cave dark beyond the party's sight, the same dark everywhere, not rock
// drawn as explored that stays on the screen among the dark.
#include <cstdlib>
#include <set>

#include "gfx/surfaces.h"
#include "level_window_fixture.h"
#include "tools/levels/caves.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "world/caves.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

bool beyond_sight_of_party(std::int64_t cell) {
  for (int s = 0; s < party_count; ++s) {
    const std::int32_t at = unit_table[std::size_t(s)].cell;
    if (std::abs(cell % map_width - at % map_width) <= 12 && std::abs(cell / map_width - at / map_width) <= 12)
      return false;
  }
  return true;
}

TEST_F(RealWindow, ACaveIsDarkBeyondThePartysSightOnTheFirstVisit) {
  prompt_subject = 0;
  cave_entrance_cell = gen::find_level_cave(3)->entrance;
  ASSERT_EQ(switch_cave_map(), 1);
  ASSERT_EQ(underground, 1);
  play(1500);
  int far = 0, drawn_as_seen = 0;
  for (int row = 0; row < view_rows; ++row)
    for (int col = 0; col < view_cols; ++col) {
      const std::int64_t cell = view_cell_map(col, row);  // -1 off the map
      if (cell < 0 || !beyond_sight_of_party(cell)) continue;
      ++far;
      // An unexplored cell is one flat dark; rock or floor through a
      // dither shows more than one colour.
      std::set<std::uint16_t> colours;
      for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
          colours.insert(back_buffer[std::size_t((row * 25 + y) * surface_pitch + col * 25 + x)]);
      drawn_as_seen += colours.size() > 1 ? 1 : 0;
    }
  EXPECT_GT(far, 50);
  EXPECT_EQ(drawn_as_seen, 0);
}

}  // namespace
