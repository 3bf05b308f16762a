// A slave of a game on the master's custom level plays that level: the
// file the master sent is read, past the guard that keeps other level files
// from replacing it, under the slave's own player slot. A slave that cannot
// read it leaves the game rather than play another map; a level the master
// cannot read is neither sent nor put in place of the one in use.
#include <filesystem>

#include "net/custom_level.h"
#include "net/file_transfer.h"
#include "net_program_fixture.h"
#include "platform/files.h"
#include "tools/gen_net_maps.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

class CustomLevel : public netgame::NetProgram {
 protected:
  void TearDown() override {
    custom_level_loaded = 0;
    NetProgram::TearDown();
  }
  static std::string received() { return plat::resolve_path(received_file_path(0)); }
};

TEST_F(CustomLevel, ASlaveReadsTheMastersLevel) {
  // The master's level as this machine received it: the skirmish map, not
  // the duel this folder holds as level 1. (Written first: the generator
  // uses the game's own tables.)
  TempFolder made;
  ASSERT_TRUE(gen::write_net_map(made.path(), "skirmish", 1));
  join_game(1, 2);
  std::filesystem::copy_file(made / "leveldat/level1.lev", received(),
                             std::filesystem::copy_options::overwrite_existing);
  custom_level_loaded = 1;
  network_start_table[1].claims[0] = 2;
  for (int final_start : {0, 1}) {
    SCOPED_TRACE(final_start);
    map_width = 0;
    ASSERT_EQ(start_net_game(final_start), 1);
    EXPECT_EQ(map_width, gen::skirmish_map_width);
    EXPECT_EQ(map_height, gen::skirmish_map_height);
    EXPECT_EQ(custom_level_loaded, 1);
    // The file's side byte is a single player's: this machine keeps slot 1
    // and the network game's hundred people.
    EXPECT_EQ(own_player_slot(), 1);
    EXPECT_EQ(people_count, 100);
    EXPECT_EQ(unit_table[25].status, 0);
  }
}

TEST_F(CustomLevel, ASlaveThatCannotReadTheMastersLevelLeavesTheGame) {
  join_game(1, 2);
  std::filesystem::remove(received());
  custom_level_loaded = 1;
  network_start_table[1].claims[0] = 2;
  const std::int32_t width = map_width;
  EXPECT_EQ(start_net_game(0), 0);
  EXPECT_EQ(custom_level_loaded, 0);
  EXPECT_EQ(map_width, width);
  // The player is told which file is missing, and the master that this
  // machine leaves.
  ASSERT_FALSE(plat::headless_box_log().empty());
  EXPECT_NE(plat::headless_box_log().back().text.find("TmpFl0.Net"), std::string::npos);
  EXPECT_EQ(kept_types(), std::vector<std::uint32_t>{16});
  // Nor does the start of the game play it on another map.
  kept().clear();
  custom_level_loaded = 1;
  EXPECT_EQ(start_net_game(1), 0);
  EXPECT_EQ(custom_level_loaded, 0);
}

TEST_F(CustomLevel, ALevelTheMasterCannotReadIsNotSent) {
  host_game(2);
  for (std::uint8_t before : {0, 1}) {
    SCOPED_TRACE(int(before));
    custom_level_loaded = before;
    kept().clear();
    EXPECT_FALSE(take_custom_level(plat::resolve_path("leveldat/absent.lev")));
    EXPECT_EQ(custom_level_loaded, before);
    EXPECT_TRUE(kept().empty());
  }
  EXPECT_NE(plat::headless_box_log().back().text.find("absent.lev"), std::string::npos);
}

}  // namespace
