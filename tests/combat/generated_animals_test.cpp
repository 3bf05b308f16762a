// The animals of the generated levels go about as animals do: the beavers
// and alligators of the campaign map swim along its river, and the animals
// the home fort's set-up scatters wander over the map and never onto its
// buildings.
#include "generated_level_fixture.h"

#include <map>
#include <set>

#include "combat/water_tiles.h"
#include "net/random_monsters.h"
#include "world/random.h"

namespace {

class GeneratedAnimals : public GeneratedLevelStep {
 protected:
  void TearDown() override {
    net_animals_option = 0;
    GeneratedLevelStep::TearDown();
  }
};

TEST_F(GeneratedAnimals, TheCampaignMapsBeaversAndAlligatorsSwimAlongTheRiver) {
  load("level6", 6, 0);
  std::vector<int> swimmers;
  for (int s = people_count; s < unit_count; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 0 && (u.sprite_code == 20 || u.sprite_code == 36)) swimmers.push_back(s);
  }
  ASSERT_EQ(swimmers.size(), 6u);  // four beavers and two alligators
  std::map<int, std::set<std::int32_t>> cells;
  for (int step = 0; step < 600; ++step) {
    steps(1);
    for (const int s : swimmers) {
      const unit_record& u = unit_table[std::size_t(s)];
      cells[s].insert(u.cell);
      ASSERT_EQ(water_tile_class(u.cell), 1) << "slot " << s << " on land at step " << step;
    }
  }
  // Each has swum some way: it stood on several cells.
  for (const int s : swimmers) EXPECT_GE(cells[s].size(), 3u) << "slot " << s;
}

TEST_F(GeneratedAnimals, TheFortsAnimalsWanderAndKeepOffItsBuildings) {
  load("basebr1", 2, 0, true);
  // The fort's set-up scatters its animals as a network game's dense
  // option does, over the animal slots the level leaves free.
  set_random_state(7);
  net_animals_option = 2;
  place_random_monsters();
  std::map<int, std::set<std::int32_t>> cells;
  std::vector<int> animals;
  for (int s = people_count; s < unit_count; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    animals.push_back(s);
    EXPECT_EQ(u.task, 0) << "slot " << s;
  }
  ASSERT_GE(animals.size(), 20u);
  for (int step = 0; step < 400; ++step) {
    steps(1);
    for (const int s : animals) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.status != 0) continue;
      cells[s].insert(u.cell);
      ASSERT_EQ(region_plane[u.cell], 0) << "slot " << s << " on a building at step " << step;
    }
  }
  // They go about: all but a few stood on many cells.
  int wanderers = 0;
  for (const int s : animals) wanderers += cells[s].size() >= 5 ? 1 : 0;
  EXPECT_GE(wanderers * 10, int(animals.size()) * 8);
}

}  // namespace
