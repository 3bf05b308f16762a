// Sight and the character AI on a map built in memory: the world step's
// fixture (single play, notes and sent messages kept) with helpers that put
// the units on the occupancy plane, clear this step's seen flags and record
// the goal of every path planned.
#pragma once
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/sight_scan.h"
#include "combat/spotting.h"
#include "combat/unit_update_state.h"
#include "missions/fort_walks.h"
#include "movement/group_orders.h"
#include "movement/path_requests.h"
#include "movement/unit_side_record.h"
#include "world_fixture.h"
#include "world/cell_queries.h"
#include "ui/game_screen.h"
#include "world/random.h"

// A path planned: the unit and the goal cell it was given.
struct planned_path {
  int unit;
  std::int32_t goal;
  bool operator==(const planned_path&) const = default;
};
inline std::vector<planned_path>& planned_paths() {
  static std::vector<planned_path> list;
  return list;
}
inline void record_plan(std::string_view note) {
  constexpr std::string_view prefix = "plan_unit_path(";
  if (note.substr(0, prefix.size()) != prefix) return;
  planned_paths().push_back({std::stoi(std::string(note.substr(prefix.size()))), path_target_cell});
}

class AiTest : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    calls.clear();
    fill_neighbour_offsets();
    unit_side_records.fill(unit_side_record{});
    occupied_regions.fill(0);
    building_contact_state = 0;
    target_search_state = 0;
    unit_update_mode = 0;
    game_paused = 0;
    mission_countdown = -1;
    set_random_state(1);
    planned_paths().clear();
    call_hook = record_plan;
  }
  void TearDown() override {
    call_hook = nullptr;
    game_paused = 0;
    WorldStep::TearDown();
  }

  // A person the AI may move: full morale, its timer full, ready.
  static unit_record& person(int slot, int side, int x, int y, std::uint8_t sprite = 24) {
    unit_record& u = gen::add_unit(slot, side, x, y, sprite);
    u.morale = 100;
    u.action_timer = 100;
    u.experience = 60;
    u.needs_update = 1;
    u.task = 1;
    u.roster_id = 43;
    u.weapon_kind = 4;  // a musket: 7 cells
    return u;
  }
  // Every present unit on the occupancy plane by its centre cell.
  static void occupy() {
    std::memset(occupancy_plane, 0, std::size_t(W * H));
    for (int s = 0; s < unit_count; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.status == 0 && cell_in_map(u.cell)) occupancy_plane[u.cell] = std::uint8_t(s + 1);
    }
  }
  static void clear_seen() { std::memset(sight_owner_plane, 0, std::size_t(W * H)); }
  static bool seen(int x, int y) { return sight_owner_plane[cell(x, y)] != 0; }
  // The seen cells as (column, row) pairs.
  static std::set<std::pair<int, int>> seen_cells() {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (seen(x, y)) out.insert({x, y});
    return out;
  }
  // One look-out of the unit after the plane is cleared and filled.
  static void look(int slot) {
    occupy();
    clear_seen();
    scan_for_enemies(slot);
  }
  // Random states whose draws differ: the first draws of neighbouring small
  // states are all small.
  static std::uint32_t spread_seed(std::uint32_t k) { return 1u + k * 0x9E3779B9u; }
  // The game messages of one type sent so far.
  static std::vector<sent_message> sent_of_type(std::uint32_t type) {
    std::vector<sent_message> out;
    for (const sent_message& m : sent_messages())
      if (m.type == type) out.push_back(m);
    return out;
  }
  // The goals planned for one unit, in order.
  static std::vector<std::int32_t> goals_of(int slot) {
    std::vector<std::int32_t> out;
    for (const planned_path& p : planned_paths())
      if (p.unit == slot) out.push_back(p.goal);
    return out;
  }
};
