// Gun smoke and projectiles in flight are kept by a save and brought back
// by its load, record for record, in the saved game's bytes.
#include <algorithm>
#include <cstring>

#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "state_fixture.h"
#include "world/save_stream.h"

namespace {

class CombatSaved : public StateFolder {};

TEST_F(CombatSaved, SmokeAndProjectilesComeBackWithTheGame) {
  load_level(1);
  clear_smoke_puffs();
  clear_projectiles();
  smoke_puffs[0] = smoke_puff{10, 20, 11, 15, 35, 1, 1, 0};
  smoke_puffs[57] = smoke_puff{-40, 300, -40, 296, 190, 2, 0, 0};
  projectile_records[0] = projectile_record{2, {}, 500, 250, 300, 250, 280, 250, 12, 1,
                                            0, 7,  3,   0,   5,   0,   410, 1,   1,  {}};
  projectile_records[99] = projectile_record{8, {}, 100, 100, 90, 80, 90, 84, 4, 0, 0, 12, 2, 1, 1, 0, 123, 0, 0, {}};
  const auto smoke = smoke_puffs;
  const auto flying = projectile_records;
  ASSERT_EQ(save_game_file(path("saves\\slot.sav").c_str(), 0), 1);
  clear_smoke_puffs();
  clear_projectiles();
  ASSERT_EQ(load_game_file(path("saves\\slot.sav").c_str(), 0), 1);
  EXPECT_EQ(std::memcmp(smoke_puffs.data(), smoke.data(), sizeof smoke), 0);
  EXPECT_EQ(std::memcmp(projectile_records.data(), flying.data(), sizeof flying), 0);
  // The bytes of the stream are the records' bytes.
  std::vector<std::uint8_t> image;
  ASSERT_TRUE(encode_save_stream(0, image));
  std::uint8_t puff[smoke_puff_size], record[projectile_record_size];
  encode_smoke_puff(smoke[57], puff);
  encode_projectile(flying[99], record);
  EXPECT_NE(std::search(image.begin(), image.end(), std::begin(puff), std::end(puff)), image.end());
  EXPECT_NE(std::search(image.begin(), image.end(), std::begin(record), std::end(record)), image.end());
}

}  // namespace
