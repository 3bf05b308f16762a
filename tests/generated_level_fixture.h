// The world step on the generator's own levels: a game folder of its
// levels and roster files, made current, and one level of it loaded as a
// single mission loads it, or as the home fort's first visit does.
#pragma once
#include <cstring>
#include <string>

#include "app/folders.h"
#include "platform/files.h"
#include "box_recorder.h"
#include "temp_folder.h"
#include "world_fixture.h"
#include "world/caves.h"
#include "world/cell_queries.h"
#include "world/level_file.h"
#include "world/level_start.h"
#include "world/roster.h"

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
    single_mission_mode = 0;
    underground = cave_visited = 0;
    set_local_side(0);
    WorldStep::TearDown();
  }
  // The level as the briefing's OK starts it for the side, with the side's
  // first leader (roster 0 or 7) and hero (23 or 28).
  void start_for_side(int level, int side) {
    set_local_side(std::uint8_t(side));
    level_number = level;
    leader_roster_id = std::int8_t(side ? 7 : 0);
    hero_roster_id = side ? 28 : 23;
    std::strcpy(player_name, "Joueur");
    single_mission_mode = 1;
    underground = cave_visited = 0;  // as the start of play leaves them
    fill_neighbour_offsets();        // as start-up fills them
    ASSERT_EQ(start_level(), 1);
    ASSERT_EQ(level_number, level);
    mission_end_code = 0;
    mission_outcome = -1;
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
