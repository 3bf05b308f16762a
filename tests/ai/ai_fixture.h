// Sight and the character AI on a map built in memory: the world step's
// fixture (single play, notes and sent messages kept) with helpers that put
// the units on the occupancy plane and clear this step's seen flags.
#pragma once
#include <cstring>
#include <set>
#include <utility>

#include "combat/sight_scan.h"
#include "combat/spotting.h"
#include "movement/group_orders.h"
#include "movement/unit_side_record.h"
#include "tick/world_fixture.h"
#include "world/random.h"

class AiTest : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    unit_side_records.fill(unit_side_record{});
    occupied_regions.fill(0);
    building_contact_state = 0;
    set_random_state(1);
  }
  void TearDown() override {
    WorldStep::TearDown();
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
};
