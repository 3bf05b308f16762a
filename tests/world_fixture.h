// A map built in memory for the world step: the stand-ins of the routines
// still to be built note their calls in `calls`, and every game message
// sent is kept in `messages`.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/call_log.h"
#include "combat/unit_update_state.h"
#include "frontend/score_counters.h"
#include "missions/tutorial_state.h"
#include "movement/collisions.h"
#include "movement/path_requests.h"
#include "movement/world_update.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "payload_words.h"
#include "tools/gen.h"
#include "tools/levels/map_builder.h"
#include "ui/game_screen.h"
#include "ui/group_panel.h"
#include "ui/message_window.h"
#include "ui/mission_end.h"
#include "ui/selection.h"
#include "view/unit_sprite_sets.h"
#include "view/view_state.h"
#include "world/game_options.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/settings.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

struct sent_message {
  std::uint32_t type;
  std::uint8_t destination;
  std::vector<std::uint8_t> payload;
  // The payload's 16-bit words.
  std::vector<int> words() const {
    std::vector<int> w;
    for (std::size_t i = 0; i + 1 < payload.size(); i += 2) w.push_back(payload[i] | (payload[i + 1] << 8));
    return w;
  }
};

inline std::vector<sent_message>& sent_messages() {
  static std::vector<sent_message> list;
  return list;
}

inline void keep_message(std::uint32_t type, std::uint8_t destination, const void* payload, std::uint32_t length) {
  const auto* p = static_cast<const std::uint8_t*>(payload);
  sent_messages().push_back(
      {type, destination, p ? std::vector<std::uint8_t>(p, p + length) : std::vector<std::uint8_t>{}});
}

// The world's globals as a level in single play leaves them, on a W x H map
// of grass with walls where a test puts them.
inline void reset_world_globals() {
  network_mode = 0;
  own_machine_index = 0;
  connected_machines = 0;
  player_sides = {};
  mission_end_code = 0;
  mission_outcome = -1;
  level_number = 5;
  // A mission of its own: an end here writes no party back to roster files.
  single_mission_mode = 1;
  base_mode = base_party_placed = 0;
  underground = 0;
  terrain_variant = 0;
  silent_world_update = 0;
  fog_of_war_mode = 0;
  unit_alert_flag = 0;
  points_only_mode = 0;
  flag_home_cells.fill(-1);
  for (auto& r : score_counters) r.fill(0);
  follow_selected_option = 0;
  followed_unit = -1;
  selected_unit = no_unit;
  screen_mode = 0;
  tutorial_step = 0;
  tutorial_mode = 0;
  current_message_kind = -1;
  canoes_needed = 0;
  path_target_cell = 0;
  colliding_unit = 199;
}

// The grey table every greying reads, in the folder the test runs in (the
// fixtures here have no game folder): written once, whole, by renaming.
inline void provide_grey_table() {
  namespace fs = std::filesystem;
  std::error_code e;
  if (fs::exists("remapcol.dat", e)) return;
  const auto table = gen::grey_remap_table();
  const std::string part = "remapcol.dat." + std::to_string(::getpid());
  {
    std::ofstream out(part, std::ios::binary);
    out.write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
  }
  fs::rename(part, "remapcol.dat", e);
}

class WorldStep : public ::testing::Test {
 protected:
  static constexpr int W = 40, H = 30;

  void SetUp() override {
    provide_grey_table();
    init_tile_attributes();
    gen::build_map(W, H);
    reset_world_globals();
    sent_messages().clear();
    call_log = &calls;
    game_message_tap = keep_message;
  }
  void TearDown() override {
    call_log = nullptr;
    game_message_tap = nullptr;
    reset_world_globals();
  }

  static std::int32_t cell(int x, int y) { return y * W + x; }
  static int count(const std::vector<std::string>& log, const std::string& name) {
    return int(std::count(log.begin(), log.end(), name));
  }
  int called(const std::string& name) const { return count(calls, name); }
  // Runs n world steps; the notes of the last one stay in `calls`.
  void steps(int n) {
    for (int i = 0; i < n; ++i) {
      calls.clear();
      update_world();
    }
  }
  // A unit walking from its cell toward cell (x, y).
  static void send_to(unit_record& u, int x, int y) {
    u.dest_x = x * 25;
    u.dest_y = y * 25;
    u.moving = 1;
  }

  std::vector<std::string> calls;
};
