// A slave of a game on the master's custom level plays that level: the
// file the master sent is read, past the guard that keeps other level files
// from replacing it.
#include <filesystem>

#include "net/custom_level.h"
#include "net/file_transfer.h"
#include "net_program_fixture.h"
#include "platform/files.h"
#include "tools/gen_net_maps.h"
#include "world/map_planes.h"

namespace {

class CustomLevel : public netgame::NetProgram {
 protected:
  void TearDown() override {
    custom_level_loaded = 0;
    NetProgram::TearDown();
  }
};

TEST_F(CustomLevel, ASlaveReadsTheMastersLevel) {
  // The master's level as this machine received it: the skirmish map, not
  // the duel this folder holds as level 1. (Written first: the generator
  // uses the game's own tables.)
  TempFolder made;
  ASSERT_TRUE(gen::write_net_map(made.path(), "skirmish", 1));
  join_game(1, 2);
  std::filesystem::copy_file(made / "leveldat/level1.lev", plat::resolve_path(received_file_path(0)),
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
  }
}

}  // namespace
