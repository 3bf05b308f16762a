// Leaving the fort for the next level (base_mode 2 while the level's map is
// read): the party starts at that level's own start marker, as on any
// level, not on the fort's start cells, which lie off a mission's map.
#include "missions/party_start.h"
#include "state_fixture.h"
#include "world/level_start.h"

class LeavingFort : public StateFolder {};

TEST_F(LeavingFort, TheNextLevelsPartyStartsAtItsOwnMarker) {
  // The level as a plain start reads it.
  load_level(2);
  const std::array<std::int32_t, 8> cells = level_start_cells;
  const exit_zone_table zone = exit_zone;
  ASSERT_NE(cells[0], empty_start_cell);
  ASSERT_GE(exit_zone.x0[0], 0);
  // The same level read while the fort is left.
  exit_zone = exit_zone_table{};
  base_mode = 2;
  base_party_placed = 1;
  ASSERT_EQ(load_level_file(".\\leveldat\\level2.lev", 0), 1);
  EXPECT_EQ(level_start_cells, cells);
  EXPECT_EQ(exit_zone.x0[0], zone.x0[0]);
  EXPECT_EQ(exit_zone.y1[0], zone.y1[0]);
  for (int s = 1; s < party_count && s < 8; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 0) continue;
    EXPECT_EQ(u.x / 25 + map_width * (u.y / 25), cells[std::size_t(s)]) << "member " << s;
  }
  for (const ShownBox& b : BoxRecorder::shown()) EXPECT_EQ(b.text.find("level2"), std::string::npos) << b.text;
  base_mode = 0;
  base_party_placed = 0;
}
