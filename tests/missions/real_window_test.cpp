// Triggers in the real window (SDL without a display): a generated level is
// played from the program's own message loop, a party member standing in
// quicksand sinks and dies, and the sand keeps turning in the view.
#include "missions/map_triggers.h"
#include "level_window_fixture.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

TEST_F(RealWindow, APartyMemberInQuicksandSinksAndDies) {
  unit_record& u = unit_table[0];
  ASSERT_EQ(u.status, 0);
  int t = -1;
  for (int i = 0; i < trigger_slots && t < 0; ++i)
    if (map_triggers[std::size_t(i)].type == 0) t = i;
  ASSERT_GE(t, 0);
  map_triggers[std::size_t(t)] = map_trigger{1, 0, no_occupant, 0, u.cell};
  trigger_plane[u.cell] = std::uint8_t(t + 1);
  u.health = u.max_health = 1000;
  const std::int32_t cell = u.cell;

  play_until([&] { return u.sink_depth >= 3; }, 60000);
  EXPECT_GE(u.sink_depth, 3);
  EXPECT_EQ(u.cell, cell);  // held where it stood
  EXPECT_LT(u.health, 1000);
  EXPECT_EQ(occupant_slot(map_triggers[std::size_t(t)]), 0);
  const std::int8_t sand = map_triggers[std::size_t(t)].counter;
  play_until([&] { return map_triggers[std::size_t(t)].counter != sand; }, 60000);
  EXPECT_NE(map_triggers[std::size_t(t)].counter, sand);  // drawn, so animated
  play_until([&] { return u.status != 0; }, 60000);
  EXPECT_NE(u.status, 0);
}

}  // namespace
