// A generated game folder with a level loaded, for the saved-state tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/folders.h"
#include "app/startup.h"
#include "missions/mission_clock.h"
#include "net/squeezed_file.h"
#include "platform/faults.h"
#include "tools/gen.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "world/base_state.h"
#include "world/caves.h"
#include "world/cell_queries.h"
#include "world/level_file.h"
#include "world/save_stream.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"
#include "world/world_folder.h"

class StateFolder : public WorldFolder {
 protected:
  void SetUp() override {
    WorldFolder::SetUp();
    fill_neighbour_offsets();
    plat::fault_clear_all();
    cave_visited = 0;
    save_format_version = 1;
    screen_mode = 0;
  }
  void TearDown() override { plat::fault_clear_all(); }

  // Loads a generated level as a level start does, quietly.
  void load_level(int number) {
    const std::string name = ".\\leveldat\\level" + std::to_string(number) + ".lev";
    ASSERT_EQ(load_level_file(name.c_str(), 0), 1) << name;
    level_number = number;
    BoxRecorder::shown().clear();
  }

  std::string path(const std::string& rel) const { return game_folder + "\\" + rel; }
  std::vector<std::uint8_t> bytes(const std::string& rel) const { return folder.read(rel); }

  // The raw stream of a slot file (expanded when packed).
  std::vector<std::uint8_t> raw_of(const std::string& rel) const {
    const std::vector<std::uint8_t> b = folder.read(rel);
    if (b.size() >= 1000000) return b;
    return unsqueeze_bytes(b.data(), b.size());
  }

  // The whole world the stream covers, to see that a refused load changed nothing.
  std::vector<std::uint8_t> world_image() {
    std::vector<std::uint8_t> out(unit_slots * unit_record_size);
    for (int s = 0; s < unit_slots; ++s) encode_unit(unit_table[std::size_t(s)], out.data() + s * unit_record_size);
    const std::size_t n = std::size_t(plane_cell_capacity);
    out.insert(out.end(), reinterpret_cast<std::uint8_t*>(item_plane),
               reinterpret_cast<std::uint8_t*>(item_plane) + 2 * n);
    out.insert(out.end(), occupancy_plane, occupancy_plane + n);
    out.insert(out.end(), visibility_plane, visibility_plane + n);
    out.push_back(std::uint8_t(level_number));
    out.push_back(std::uint8_t(map_width));
    return out;
  }

  // A notice in a box of the layer, or in the game's message window.
  bool shown(const std::string& text_start) const {
    for (const ShownBox& b : BoxRecorder::shown()) {
      if (b.text.rfind(text_start, 0) == 0) return true;
    }
    return std::string(message_text).rfind(text_start, 0) == 0;
  }
};

constexpr std::int64_t campaign_cells = 30800;
