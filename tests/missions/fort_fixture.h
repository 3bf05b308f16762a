// A 200 x 200 fort map built in memory, single play, the local player on
// the British side. Routines still to be built note their calls in `calls`
// and every path planned is kept with its goal in `paths`.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/call_log.h"
#include "app/folders.h"
#include "box_recorder.h"
#include "missions/base_raids.h"
#include "missions/fort_buildings.h"
#include "missions/fort_level.h"
#include "missions/raid_cells.h"
#include "movement/path_requests.h"
#include "movement/unit_side_record.h"
#include "sound/sound_effects.h"
#include "world_fixture.h"
#include "ui/group_panel_members.h"
#include "world/base_state.h"
#include "world/doors.h"
#include "world/random.h"

struct planned {
  int unit;
  std::int32_t goal;
  bool operator==(const planned&) const = default;
};

inline std::vector<planned>& fort_paths() {
  static std::vector<planned> list;
  return list;
}

inline void keep_fort_path(std::string_view note) {
  constexpr std::string_view prefix = "plan_unit_path(";
  if (note.substr(0, prefix.size()) != prefix) return;
  fort_paths().push_back({std::stoi(std::string(note.substr(prefix.size()))), path_target_cell});
}

class FortMap : public ::testing::Test {
 protected:
  static constexpr int W = 200, H = 200;

  void SetUp() override {
    provide_grey_table();
    init_tile_attributes();
    gen::build_map(W, H);
    reset_world_globals();
    base_mode = 1;
    level_number = 3;
    developer_mode = 0;
    fort_lost = 0;
    base_visit_kind = 0;
    set_local_side(0);
    set_random_state(1);
    unit_side_records.fill(unit_side_record{});
    party_slot_flags.fill(0);
    party_member_list.fill(no_member);
    building_exit_marks.fill(0);
    last_fx_request = nullptr;
    fort_paths().clear();
    calls.clear();
    call_log = &calls;
    call_hook = keep_fort_path;
  }
  void TearDown() override {
    call_log = nullptr;
    call_hook = nullptr;
    developer_mode = 0;
    reset_world_globals();
  }

  static std::int32_t cell(int x, int y) { return y * W + x; }
  int called(const std::string& name) const { return int(std::count(calls.begin(), calls.end(), name)); }
  // The goal of the last path planned for the unit; -2 none.
  static std::int32_t goal_of(int unit) {
    for (auto it = fort_paths().rbegin(); it != fort_paths().rend(); ++it)
      if (it->unit == unit) return it->goal;
    return -2;
  }
  // n enemy slots free for raiders from `first` on (side 1, absent), and
  // the table's counts past them.
  static void free_enemy_slots(int first, int n) {
    for (int s = first; s < first + n; ++s) gen::add_unit(s, 1, 1, 1).status = 1;
  }
  static void free_animal_slots(int first, int n) {
    for (int s = first; s < first + n; ++s) gen::add_unit(s, 2, 1, 1, 34).status = 1;
  }
  static void at(const unit_record& u, int x, int y) {
    EXPECT_EQ(u.cell, cell(x, y)) << "(" << u.cell % W << "," << u.cell / W << ") for (" << x << "," << y << ")";
  }

  std::vector<std::string> calls;
  BoxRecorder boxes;  // the screens' art is not there: their boxes are answered
};
