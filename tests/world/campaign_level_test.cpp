// The generator's campaign-sized level and the world's accessors of the
// local player.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "temp_folder.h"
#include "tools/gen.h"
#include "tools/gen_campaign_map.h"
#include "world_fixture.h"
#include "world/level_file.h"

namespace {

// The campaign map's people by slot range: the party, the rangers of its
// camp, the French and the animals, every one where his group stands and
// none in the slots between the groups.
TEST(CampaignLevel, TheGeneratorsLargeLevelPlacesItsPeopleByRange) {
  TempFolder dir;
  ASSERT_TRUE(gen::write_levels_and_roster(dir.path()));
  std::ifstream in(dir / "leveldat/level6.lev", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  alloc_map_planes(0);
  ASSERT_EQ(decode_level_file(bytes, 0), level_decode::ok);
  EXPECT_EQ(map_width, 200);
  EXPECT_EQ(map_height, 154);
  EXPECT_EQ(people_count, 100);
  EXPECT_LT(unit_count, unit_slots);
  int allies = 0, french = 0, animals = 0;
  for (int s = 0; s < unit_count; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    const int side = s < 8 ? 0 : s < 49 ? 3 : s < 100 ? 1 : 2;
    EXPECT_EQ(u.side, side) << s;
    allies += side == 3 ? 1 : 0;
    french += side == 1 ? 1 : 0;
    animals += side == 2 ? 1 : 0;
    // The rangers keep the camp round the flag (20, 130).
    if (side == 3) EXPECT_LE(std::max(std::abs(u.x / 25 - 20), std::abs(u.y / 25 - 130)), 10) << s;
    // The French keep to the east bank, but the picket over the south bridge.
    if (side == 1 && s != 90 && s != 91 && s != 92) EXPECT_GT(u.x / 25, gen::campaign_river_x(u.y / 25)) << s;
  }
  EXPECT_EQ(allies, 4);
  EXPECT_GE(french, 10);
  EXPECT_GE(animals, 10);
  int marker = 0, walls = 0, river = 0, regions = 0, triggers = 0, flags = 0;
  for (std::int32_t c = 0; c < 200 * 154; ++c) {
    marker += tile_plane[c] == 851;
    walls += tile_plane[c] == 430;
    river += tile_plane[c] >= 797 && tile_plane[c] <= 834;
    regions += region_plane[c] != 0;
    triggers += trigger_plane[c] != 0;
    flags += item_plane[c] >= 30000 && item_plane[c] <= 30003;
  }
  EXPECT_EQ(marker, 1);
  EXPECT_GT(walls, 100);
  EXPECT_GT(river, 300);
  EXPECT_GT(regions, 20);
  EXPECT_GT(triggers, 0);
  EXPECT_EQ(flags, 0);  // no place flag of another level's ("Rocher Blanc")
}

TEST(LocalPlayer, SlotAndSideInSinglePlayAndNetworkGames) {
  struct {
    int network, machine;
    std::uint8_t byte0;
    int slot, side;
  } cases[] = {
      {0, 0, 0, 0, 0}, {0, 0, 1, 0, 1},                                    // single play: byte 0 is the side
      {2, 0, 0, 0, 0}, {2, 0, 1, 1, 0}, {2, 1, 2, 2, 1}, {2, 3, 3, 3, 1},  // network: byte 0 is the slot
      {2, 0, 7, 0, 0},                                                     // a slot past the four reads 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.network) + " " + std::to_string(c.machine) + " " + std::to_string(c.byte0));
    network_mode = c.network;
    own_machine_index = c.machine;
    player_sides = {};
    player_sides[std::size_t(c.machine)][0] = c.byte0;
    EXPECT_EQ(own_player_slot(), c.slot);
    EXPECT_EQ(local_side(), c.side);
  }
  network_mode = 0;
  own_machine_index = 0;
  player_sides = {};
}

}  // namespace
