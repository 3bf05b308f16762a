// The fixed cannons on builder maps: their records from the tiles, reloading
// and firing, the crews, the choice of a cannon to aim, and records a save or
// a level brings that are not sound.
#include "combat/cannons.h"
#include "movement/player_orders.h"
#include "sound/sound_engine.h"
#include "sound/sound_request_log.h"
#include "skills_fixture.h"
#include "ui/game_input.h"
#include "world/game_options.h"
#include "world/unit_codec.h"
#include "projectile_launches.h"

namespace {

class Cannons : public Skills {
 protected:
  void SetUp() override {
    Skills::SetUp();
    cannon_area.fill(0);
    aimed_cannon = -1;
    effects_enabled = 1;
    clear_sound_request_log();
    clear_projectiles();  // shots an earlier test fired and never counted
  }
  void TearDown() override {
    aimed_cannon = -1;
    Skills::TearDown();
  }
  static int cannon_sounds() {
    int n = 0;
    for (const logged_sound_request& r : sound_request_log()) n += r.file.find("FX_CANN.WAV") != std::string::npos;
    return n;
  }
  // The crew of cannon 0: a unit at the cannon on its crew cell.
  static unit_record& crew_on(int slot, std::int32_t cell, int index = 0) {
    unit_record& u = gen::add_unit(slot, 0, cell % W, cell / W);
    u.action = 5;
    u.cannon_index = std::uint8_t(index);
    occupancy_plane[cell] = std::uint8_t(slot + 1);
    return u;
  }
};

TEST_F(Cannons, EachOrientationsRecord) {
  struct {
    int orientation;
    int x, y;  // the anchor
    std::int32_t tiles[4], crew, aim;
    int muzzle_x, muzzle_y, reload;
  } cases[] = {
      {1, 25, 10, {22 + 10 * 40, 23 + 10 * 40, 24 + 10 * 40, 25 + 10 * 40}, 26 + 10 * 40, 5 + 10 * 40, 22, 10, 40},
      {2, 10, 25, {10 + 22 * 40, 10 + 23 * 40, 10 + 24 * 40, 10 + 25 * 40}, 10 + 26 * 40, 10 + 5 * 40, 10, 22, 50},
      {3, 10, 10, {10 + 10 * 40, 11 + 10 * 40, 12 + 10 * 40, 13 + 10 * 40}, 9 + 10 * 40, 30 + 10 * 40, 13, 10, 30},
      {4, 10, 3, {10 + 3 * 40, 10 + 4 * 40, 10 + 5 * 40, 10 + 6 * 40}, 10 + 2 * 40, 10 + 23 * 40, 10, 6, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientation);
    gen::build_map(W, H);
    gen::add_cannon(c.x, c.y, c.orientation);
    find_level_cannons();
    const cannon_record r = load_cannon(0);
    EXPECT_EQ(r.anchor_cell, c.y * W + c.x);
    EXPECT_EQ(r.orientation, c.orientation);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.tile_cells[i], c.tiles[i]) << i;
    EXPECT_EQ(r.crew_cell, c.crew);
    EXPECT_EQ(r.aim_cell, c.aim);
    EXPECT_EQ(r.muzzle_x, c.muzzle_x);
    EXPECT_EQ(r.muzzle_y, c.muzzle_y);
    EXPECT_EQ(r.reload, c.reload);
    EXPECT_EQ(r.crew, no_crew);
    EXPECT_FALSE(cannon_in_use(1));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cannon_facing_at(c.tiles[i]), c.orientation);
  }
}

TEST_F(Cannons, AtMostThreeAndNoneThatWouldWrapOrLeaveTheMap) {
  // Anchors along rows 2 to 22: only three records, record 3 untouched.
  for (int y = 2; y <= 22; ++y) gen::add_cannon(10, y, 3);
  put_le32(cannon_area.data() + 3 * cannon_record_size, 12345);
  find_level_cannons();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(load_cannon(i).anchor_cell, (2 + i) * W + 10) << i;
  EXPECT_EQ(get_le32(cannon_area.data() + 3 * cannon_record_size), 12345);
  // Barrels that would run off the map, or a crew cell that would.
  gen::build_map(W, H);
  gen::set_tile(38, 5, 843);   // east: the muzzle past the last column
  gen::set_tile(0, 6, 843);    // east: the crew cell before the first
  gen::set_tile(2, 7, 838);    // west: the muzzle before the first column
  gen::set_tile(5, 1, 839);    // north: the muzzle above the first row
  gen::set_tile(5, 29, 839);   // north: the crew below the last row
  gen::set_tile(7, 28, 850);   // south: the muzzle below the last row
  gen::add_cannon(36, 12, 3);  // east, its aim cut to the last column
  find_level_cannons();
  EXPECT_EQ(load_cannon(0).anchor_cell, 12 * W + 36);
  EXPECT_EQ(load_cannon(0).aim_cell, 12 * W + 39);
  EXPECT_FALSE(cannon_in_use(1));
}

TEST_F(Cannons, FirstShotsThenEveryFiftyOneSteps) {
  struct {
    int orientation, x, y, first;
  } cases[] = {{1, 25, 10, 11}, {2, 10, 25, 1}, {3, 10, 10, 21}, {4, 10, 3, 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientation);
    gen::build_map(W, H);
    calls.clear();
    gen::add_cannon(c.x, c.y, c.orientation);
    find_level_cannons();
    crew_on(4, load_cannon(0).crew_cell);
    std::vector<int> shots;
    for (int step = 1; step <= 150; ++step) {
      calls.clear();
      update_cannons();
      if (launched(1) == 1) shots.push_back(step);
    }
    EXPECT_EQ(shots, (std::vector<int>{c.first, c.first + 51, c.first + 102}));
  }
}

TEST_F(Cannons, ACannonWaitsLoadedForAnyUnitAtItOnItsCrewCell) {
  gen::add_cannon(10, 10, 2);
  find_level_cannons();
  const std::int32_t crew_cell = load_cannon(0).crew_cell;
  for (int i = 0; i < 5; ++i) update_cannons();
  EXPECT_EQ(load_cannon(0).reload, 50);
  // The wrong index, a walker, nobody on the cell but a crew byte: it waits.
  unit_record& u = crew_on(60, crew_cell, 1);
  u.side = 1;
  update_cannons();
  u.cannon_index = 0;
  u.action = 1;
  update_cannons();
  set_cannon_crew(0, 60);
  occupancy_plane[crew_cell] = 0;
  u.action = 5;
  update_cannons();
  EXPECT_EQ(load_cannon(0).reload, 50);
  EXPECT_EQ(launched(1), 0);
  occupancy_plane[crew_cell] = 200;  // a byte naming no unit
  update_cannons();
  EXPECT_EQ(load_cannon(0).reload, 50);
  // An enemy at the cannon fires it at once, and teaches nobody.
  occupancy_plane[crew_cell] = 61;
  update_cannons();
  EXPECT_EQ(load_cannon(0).reload, 0);
  EXPECT_EQ(launched(1), 1);
  EXPECT_EQ(called("teach_skill_to_onlookers(60)"), 0);
}

TEST_F(Cannons, AnOwnCrewTeachesRoundItAndOneSoundAStep) {
  gen::add_cannon(10, 10, 2);
  gen::add_cannon(20, 10, 2);
  find_level_cannons();
  crew_on(3, load_cannon(0).crew_cell, 0);
  crew_on(4, load_cannon(1).crew_cell, 1);
  update_cannons();
  EXPECT_EQ(launched(1), 2);
  EXPECT_EQ(called("teach_skill_to_onlookers(3)"), 1);  // round the crew, not cannon slot 0
  EXPECT_EQ(called("teach_skill_to_onlookers(4)"), 1);
  EXPECT_EQ(cannon_sounds(), 1);
  // Effects off: no sound.
  effects_enabled = 0;
  for (int i = 0; i < 51; ++i) update_cannons();
  EXPECT_EQ(cannon_sounds(), 1);
}

TEST_F(Cannons, NothingInACave) {
  gen::add_cannon(10, 10, 2);
  find_level_cannons();
  crew_on(3, load_cannon(0).crew_cell);
  underground = 1;
  update_cannons();
  EXPECT_EQ(load_cannon(0).reload, 50);
  EXPECT_EQ(launched(1), 0);
  pointer_cell = load_cannon(0).anchor_cell;
  EXPECT_FALSE(select_manned_cannon(2));
  EXPECT_EQ(aimed_cannon, -1);
}

TEST_F(Cannons, CrewsAtTheStartOfLevelsSeventeenEighteenAndSeven) {
  struct {
    int level, orientation;
    bool manned;
  } cases[] = {{17, 1, true}, {17, 3, true},  {17, 2, false}, {17, 4, false}, {18, 3, true},
               {18, 4, true}, {18, 1, false}, {7, 3, true},   {7, 1, false},  {5, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.orientation));
    gen::build_map(W, H);
    level_number = c.level;
    gen::add_cannon(20, 15, c.orientation);
    cannon_record probe{};
    find_level_cannons();
    probe = load_cannon(0);
    const int crew = c.level == 7 ? 96 : 60;
    unit_record& u = gen::add_unit(crew, 1, probe.crew_cell % W, probe.crew_cell / W);
    u.cannon_index = 255;
    find_level_cannons();
    EXPECT_EQ(cannon_crew(0), c.manned ? crew : -1);
    EXPECT_EQ(u.action, c.manned ? 5 : 0);
    EXPECT_EQ(u.cannon_index, c.manned ? 0 : 255);
  }
}

TEST_F(Cannons, OneSelectedGunnerTakesAnUnmannedCannon) {
  gen::add_cannon(10, 10, 3);
  find_level_cannons();
  unit_record& a = hero(1, 3, 3);
  unit_record& b = hero(2, 4, 3);
  unit_record& c = hero(3, 5, 3);
  for (unit_record* u : {&a, &b, &c}) u->selected = 1;
  b.skill_active[cannon_skill] = 1;
  c.skill_active[cannon_skill] = 1;
  pointer_cell = gen::cell_of(5, 5);  // off the cannon: nothing
  assign_cannon_crew();
  EXPECT_EQ(cannon_crew(0), -1);
  pointer_cell = gen::cell_of(12, 10);
  b.target_cell = gen::cell_of(30, 20);
  note_move_order(2);  // a move of the player's, which the walk to the cannon replaces
  assign_cannon_crew();
  EXPECT_EQ(cannon_crew(0), 2);
  EXPECT_EQ(player_order_of(2), no_player_order);
  EXPECT_EQ(a.action, 0);
  EXPECT_EQ(b.action, 5);
  EXPECT_EQ(b.cannon_index, 0);
  EXPECT_EQ(b.selected, 0);
  EXPECT_EQ(c.action, 0);
  EXPECT_EQ(c.selected, 1);
  EXPECT_EQ(path_target_cell, gen::cell_of(9, 10));
  // The crew went off to do something else: the next gunner takes over.
  b.action = 1;
  assign_cannon_crew();
  EXPECT_EQ(cannon_crew(0), 3);
  EXPECT_EQ(c.action, 5);
}

TEST_F(Cannons, AMannedCannonIsChosenForAimingAlone) {
  gen::add_cannon(10, 10, 3);
  gen::add_cannon(10, 20, 3);
  find_level_cannons();
  unit_record& crew = crew_on(2, load_cannon(0).crew_cell);
  set_cannon_crew(0, 2);
  unit_record& other = hero(3, 5, 5);
  other.selected = 1;
  struct {
    const char* name;
    void (*set)(unit_record& crew);
    bool chosen;
  } cases[] = {
      {"its crew still walking to it", [](unit_record& u) { u.moving = 1; }, false},
      {"its muzzle end unexplored", [](unit_record&) { visibility_plane[gen::cell_of(13, 10)] = 0; }, false},
      {"its breech end unexplored", [](unit_record&) { visibility_plane[gen::cell_of(10, 10)] = 0; }, false},
      {"manned", [](unit_record&) {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(crew);
    pointer_cell = gen::cell_of(11, 10);
    EXPECT_EQ(select_manned_cannon(3), c.chosen);
    EXPECT_EQ(aimed_cannon, c.chosen ? 0 : -1);
    crew.moving = 0;
    visibility_plane[gen::cell_of(13, 10)] = visibility_plane[gen::cell_of(10, 10)] = 70;
  }
  EXPECT_EQ(crew.selected, 1);
  EXPECT_EQ(other.selected, 0);
  EXPECT_EQ(selected_unit, 2);
  EXPECT_EQ(called("draw_group_panel_frames"), 1);
  // The other cannon has no crew: a gunner is looked for instead.
  calls.clear();
  pointer_cell = gen::cell_of(12, 20);
  EXPECT_FALSE(select_manned_cannon(3));
  EXPECT_EQ(called("assign_cannon_crew"), 1);
}

TEST_F(Cannons, UnsoundRecordsReadAsUnused) {
  gen::add_cannon(10, 10, 3);
  find_level_cannons();
  const std::array<std::uint8_t, cannon_area_bytes> good = cannon_area;
  struct {
    const char* name;
    int offset;
    std::int32_t value;
  } cases[] = {
      {"orientation 0", 4, 0},      {"orientation 5", 4, 5},        {"anchor past the map", 0, W * H},
      {"crew cell -7", 16, -7},     {"aim cell 10^6", 28, 1000000}, {"a tile cell -1", 40, -1},
      {"muzzle column 40", 48, 40}, {"muzzle row -1", 52, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cannon_area = good;
    put_le32(cannon_area.data() + c.offset, c.value);
    EXPECT_FALSE(cannon_in_use(0));
    calls.clear();
    update_cannons();
    EXPECT_EQ(launched(1), 0);
    pointer_cell = gen::cell_of(11, 10);
    EXPECT_FALSE(select_manned_cannon(3));
    draw_cannon_tile(gen::cell_of(13, 10));
    redraw_cannon_aim_at_tile(gen::cell_of(13, 10));
  }
  // A crew byte naming no unit is none; a reload counter past 51 reads 51.
  cannon_area = good;
  cannon_area[12] = 150;
  put_le32(cannon_area.data() + 8, 0x7FFFFFFF);
  EXPECT_EQ(cannon_crew(0), -1);
  EXPECT_EQ(load_cannon(0).reload, 51);
  update_cannons();
  EXPECT_EQ(load_cannon(0).reload, 50);
  // Numbers that are no cannon.
  EXPECT_EQ(cannon_aim_cell(3), -1);
  EXPECT_EQ(cannon_crew(-1), -1);
  set_cannon_aim_cell(20, 5);
  set_cannon_crew(3, 1);
  EXPECT_EQ(load_cannon(20).anchor_cell, -1);
}

}  // namespace
