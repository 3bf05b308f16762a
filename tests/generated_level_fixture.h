// The world step on the generator's own levels: a game folder of its
// levels and roster files, made current, and one level of it loaded as a
// single mission loads it, or as the home fort's first visit does.
#pragma once
#include <string>

#include "app/folders.h"
#include "platform/files.h"
#include "box_recorder.h"
#include "temp_folder.h"
#include "world_fixture.h"
#include "world/level_file.h"

class GeneratedLevelStep : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    alloc_map_planes(0);
    ASSERT_TRUE(gen::write_levels_and_roster(folder.path()));
    game_folder = folder.path();
    ASSERT_TRUE(plat::set_current_folder(game_folder));
  }
  void TearDown() override {
    base_mode = base_party_placed = 0;
    set_local_side(0);
    WorldStep::TearDown();
  }
  // The level of the file (below leveldat, without ".lev") for the side;
  // the party on its start cells.
  void load(const char* file, int level, int side, bool fort = false) {
    base_mode = fort ? 1 : 0;
    level_number = level;
    set_local_side(std::uint8_t(side));
    ASSERT_EQ(load_level_file((std::string(".\\leveldat\\") + file + ".lev").c_str(), 0), 1);
    level_number = level;
    mission_end_code = 0;
    mission_outcome = -1;
  }
  TempFolder folder;
  BoxRecorder boxes;
};
