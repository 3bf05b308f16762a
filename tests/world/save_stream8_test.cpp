#include "app/startup.h"
#include "state_fixture.h"

class Stream8 : public StateFolder {};

// The 256-colour program writes its display kind into the tail and keeps
// its own when it reads a save.
TEST_F(Stream8, ThePaletteProgramWritesItsDisplayKind) {
  load_level(1);
  display_kind = DISPLAY_PALETTE;
  ASSERT_EQ(save_game_file(path("saves\\p.sav").c_str(), 0), 1);
  const std::vector<std::uint8_t> s2 = bytes("saves/p.sav");
  const std::size_t kind_at = std::size_t(stream_fixed_bytes(campaign_cells)) + 3 + 1030;
  ASSERT_EQ(s2.size(), 412464u);
  EXPECT_EQ(s2[kind_at], 10);
  ASSERT_EQ(load_game_file(path("saves\\p.sav").c_str(), 0), 1);
  ASSERT_EQ(save_game_file(path("saves\\q.sav").c_str(), 0), 1);
  ASSERT_EQ(load_game_file(path("saves\\q.sav").c_str(), 0), 1);
  ASSERT_EQ(save_game_file(path("saves\\r.sav").c_str(), 0), 1);
  EXPECT_TRUE(bytes("saves/q.sav") == bytes("saves/r.sav"));
  display_kind = 20;
  folder.write("saves/p20.sav", s2);
  ASSERT_EQ(load_game_file(path("saves\\p20.sav").c_str(), 0), 1);
  EXPECT_EQ(display_kind, 20);
}
