// A generated game folder for the world tests: levels, roster files and the
// sheets level start reads, in a fresh temporary folder made current.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/folders.h"
#include "net/custom_level.h"
#include "net/network.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "box_recorder.h"
#include "temp_folder.h"
#include "tools/gen.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

class WorldFolder : public ::testing::Test {
 protected:
  // Level start reads the sheets too; the other tests need only the data.
  virtual bool with_sheets() const { return false; }
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    ASSERT_TRUE(with_sheets() ? gen::write_world(folder.path()) : gen::write_levels_and_roster(folder.path()));
    game_folder = folder.path();
    install_folder.clear();
    ASSERT_TRUE(plat::set_current_folder(game_folder));
    alloc_map_planes(0);
    base_mode = 0;
    underground = 0;
    network_mode = 0;
    own_machine_index = 0;
    custom_level_loaded = 0;
    developer_mode = 0;
    set_local_side(0);
    close_requests();  // none left from before
    BoxRecorder::shown().clear();
  }

  // Close requests posted since the last call.
  int close_requests() {
    int n = 0;
    plat::Msg m;
    while (plat::peek_message(&m, nullptr, plat::MSG_CLOSE, plat::MSG_CLOSE, plat::PEEK_REMOVE)) ++n;
    return n;
  }

  std::string file(const std::string& rel) const { return folder / rel; }
  bool exists(const std::string& rel) const { return std::filesystem::exists(folder / rel); }

  TempFolder folder;
  BoxRecorder boxes;
};

// Offsets of a campaign level file (30800 cells).
constexpr std::size_t level_values = 7 * 30800;
constexpr std::size_t level_records = level_values + 140;
