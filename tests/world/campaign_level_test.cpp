// The generator's campaign-sized level and the world's accessors of the
// local player.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "temp_folder.h"
#include "tools/gen.h"
#include "tools/levels/campaign_map.h"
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

// Levels 6 and 7 as a player crossing the river country sees them: what
// lies on the ground lies in a hut or by a camp's fire, every fire burns
// at a camp of people, and the trees stand in woods (clumps and belts of
// many trees), not scattered one by one or in small blocks.
TEST(CampaignLevel, TheRiverCountryShowsNoSignOfHowItWasMade) {
  TempFolder dir;
  ASSERT_TRUE(gen::write_levels_and_roster(dir.path()));
  for (const char* file : {"leveldat/level6.lev", "leveldat/level7.lev"}) {
    SCOPED_TRACE(file);
    std::ifstream in(dir / file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    alloc_map_planes(0);
    ASSERT_EQ(decode_level_file(bytes, 0), level_decode::ok);
    const int w = map_width, h = map_height;
    const auto fire = [](std::int32_t c) { return tile_plane[c] >= 763 && tile_plane[c] <= 796; };
    const auto tree = [](std::int32_t c) { return tile_plane[c] >= 266 && tile_plane[c] <= 385; };
    // Within d cells (both axes) of (x, y), a cell that passes.
    const auto near = [&](int x, int y, int d, auto pass) {
      for (int cy = std::max(0, y - d); cy <= std::min(h - 1, y + d); ++cy)
        for (int cx = std::max(0, x - d); cx <= std::min(w - 1, x + d); ++cx)
          if (pass(cy * w + cx)) return true;
      return false;
    };
    const auto person_on = [](std::int32_t c) {
      for (int s = 8; s < people_count; ++s)
        if (unit_table[std::size_t(s)].status == 0 && unit_table[std::size_t(s)].cell == c) return true;
      return false;
    };
    int items = 0, fires = 0, trees = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::int32_t c = y * w + x;
        trees += tree(c);
        if (fire(c)) {
          ++fires;
          EXPECT_TRUE(near(x, y, 3, person_on)) << "a fire with nobody at it, " << x << "," << y;
        }
        if (item_plane[c] == 0) continue;
        ++items;
        EXPECT_TRUE(region_plane[c] != 0 || near(x, y, 3, fire))
            << "item " << item_plane[c] << " at " << x << "," << y;
      }
    EXPECT_GE(items, 3);
    EXPECT_GE(fires, 2);
    // The trees by woods (cells next to each other, diagonals too).
    std::vector<int> wood_of(std::size_t(w * h), -1);
    std::vector<int> wood_sizes;
    for (std::int32_t start = 0; start < w * h; ++start) {
      if (!tree(start) || wood_of[std::size_t(start)] >= 0) continue;
      const int id = int(wood_sizes.size());
      wood_sizes.push_back(0);
      std::vector<std::int32_t> open{start};
      wood_of[std::size_t(start)] = id;
      while (!open.empty()) {
        const std::int32_t c = open.back();
        open.pop_back();
        ++wood_sizes.back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int x = c % w + dx, y = c / w + dy;
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            const std::int32_t n = y * w + x;
            if (!tree(n) || wood_of[std::size_t(n)] >= 0) continue;
            wood_of[std::size_t(n)] = id;
            open.push_back(n);
          }
      }
    }
    int in_woods = 0, woods = 0;
    for (const int size : wood_sizes) {
      in_woods += size >= 40 ? size : 0;
      woods += size >= 40 ? 1 : 0;
    }
    EXPECT_GT(trees, w * h / 10);
    EXPECT_GE(in_woods * 100, trees * 85) << in_woods << " of " << trees << " trees in woods";
    EXPECT_GE(woods, 4);
  }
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
