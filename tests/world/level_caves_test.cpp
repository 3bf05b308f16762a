// The caves of the campaign's levels on the generated folder: a party member
// on the way down is asked, "Oui" takes the party down round the cave's
// arrival cell, a walk to the way up asks again and the party comes back up
// where the level's cave tables say; in the running program the creatures
// of the caves seize who stands on their cells.
#include <algorithm>

#include "app/floating_windows.h"
#include "box_recorder.h"
#include "combat/projectiles.h"
#include "combat/unit_update.h"
#include "generated_level_fixture.h"
#include "missions/map_triggers.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "ui/message_window.h"
#include "movement/path_requests.h"
#include "program_fixture.h"
#include "sound/sound_request_log.h"
#include "tools/levels/caves.h"
#include "ui/centre_view.h"
#include "world/caves.h"
#include "world/cell_queries.h"
#include "world/level_start.h"
#include "world/items.h"
#include "world/roster.h"

namespace {

constexpr int cave_prompt_window = 28, yes_button = 12;

int trigger_type_at(std::int32_t cell) {
  const int t = trigger_plane[cell];
  return t == 0 ? 0 : int(map_triggers[std::size_t(t - 1)].type);
}

bool near(std::int32_t a, std::int32_t b) {
  return std::abs(a % map_width - b % map_width) <= 2 && std::abs(a / map_width - b / map_width) <= 2;
}

// The first cell of the map holding a trigger of the type, -1 for none.
std::int32_t cell_with_trigger(int type) {
  for (std::int32_t c = 0; c < map_cell_count; ++c)
    if (trigger_type_at(c) == type) return c;
  return -1;
}

// Member 0 taken down the level's way down, as the question's "Oui" does.
void go_down_from_entrance(int level) {
  prompt_subject = 0;
  cave_entrance_cell = gen::find_level_cave(level)->entrance;
  ASSERT_EQ(switch_cave_map(), 1);
}

int cells_where(bool (*what)(std::int32_t)) {
  int n = 0;
  for (std::int32_t c = 0; c < map_cell_count; ++c) n += what(c) ? 1 : 0;
  return n;
}

class LevelCaves : public GeneratedLevelStep {
 protected:
  // The level as the briefing's OK starts it for its campaign's side.
  void start(int level) { start_for_side(level, level >= 19 ? 1 : 0); }
  // The level started and member 0 down in its cave.
  void start_below(int level) {
    ASSERT_NO_FATAL_FAILURE(start(level));
    ASSERT_NO_FATAL_FAILURE(go_down_from_entrance(level));
  }
  // World steps as the game screen's tick runs them, until done.
  template <typename Done>
  static void play(int n, Done done) {
    for (int i = 0; i < n && !done(); ++i) {
      update_units();
      run_deferred_path();
      update_world();
    }
  }
  static void stand(int s, std::int32_t cell) { place_unit(s, cell % map_width, cell / map_width, 8); }
};

// Each cave level's way down asks member 0 when he stands on it; "Oui"
// takes him and those near him down round the arrival cell, into a cave
// that holds something worth the visit; walked to the way up he is asked
// again and comes back up round the cell the level's table gives.
TEST_F(LevelCaves, EachCaveIsVisitedAndLeft) {
  std::vector<gen::level_cave> caves(std::begin(gen::level_caves), std::end(gen::level_caves));
  // Level 9's cave, written with the saved state: its way up beside the arrival.
  caves.push_back({9, gen::level9_entrance_cell, gen::level9_cave_arrival, gen::level9_cave_arrival + 1,
                   gen::level9_entrance_cell, gen::cave_creature::none});
  for (const gen::level_cave& c : caves) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    start(c.level);
    if (HasFatalFailure()) return;
    ASSERT_EQ(trigger_type_at(c.entrance), c.way_down);
    EXPECT_NE(cave_entrance_facing(c.entrance), 0);
    const int enemies_before = level_counter_6;

    stand(0, c.entrance);
    cave_prompt_kind = 0;
    play(1, [] { return false; });
    ASSERT_EQ(cave_prompt_kind, c.way_down);
    EXPECT_EQ(prompt_subject, 0);
    EXPECT_EQ(cave_entrance_cell, c.entrance);
    // "Oui": the cave's question window, or the message window's (the
    // waterfall of level 15).
    if (c.way_down == 24) cave_prompt_command(cave_prompt_window, yes_button, 0);
    else switch_cave_map();
    ASSERT_EQ(underground, 1);
    const unit_record& u = unit_table[0];
    EXPECT_TRUE(near(u.cell, c.arrival)) << u.cell;
    EXPECT_EQ(is_cell_blocked(u.cell), 0);
    EXPECT_EQ(trigger_type_at(c.way_up), 19);
    EXPECT_GT(cells_where([](std::int32_t cell) { return item_plane[cell] != 0; }), 0);
    EXPECT_GT(cells_where([](std::int32_t cell) { return tile_plane[cell] >= 692 && tile_plane[cell] <= 705; }), 0);

    // The walk to the way up.
    path_target_cell = c.way_up;
    plan_unit_path(0);
    cave_prompt_kind = 0;
    play(600, [] { return cave_prompt_kind != 0; });
    ASSERT_EQ(cave_prompt_kind, 19) << u.cell;
    EXPECT_EQ(u.cell, c.way_up);
    ASSERT_EQ(switch_cave_map(), 1);  // the message's "Oui"
    EXPECT_EQ(underground, 0);
    EXPECT_TRUE(near(u.cell, c.comes_up)) << u.cell;
    EXPECT_EQ(level_counter_6, enemies_before);  // the surface's enemies are back, none counted twice
    EXPECT_EQ(mission_outcome, -1);
  }
}

// A cave whose map is not whole keeps the party above with the cave's
// message and no reason: why an earlier file call failed is not this one's.
TEST_F(LevelCaves, AnUnusableCaveMapGivesNoReasonLeftFromAnEarlierCall) {
  const gen::level_cave& cave = *gen::find_level_cave(3);
  ASSERT_NO_FATAL_FAILURE(start(cave.level));
  folder.write("leveldat/caves3.lev", {1, 2, 3});  // short: not a cave map
  EXPECT_EQ(plat::file_open("no-such-file", plat::ACCESS_READ, plat::Disposition::open_existing), nullptr);
  set_message_text("");
  prompt_subject = 0;
  cave_entrance_cell = cave.entrance;
  EXPECT_EQ(switch_cave_map(), 0);
  EXPECT_EQ(underground, 0);
  EXPECT_EQ(std::string(message_text), res::find_string(20725));  // "Probl\xE8me Enregistrement Souterrains"
}

// Level 6's other ways down: the trapdoor takes only the one who opens it,
// the whirlpool carries a swimmer down; both lead into the cave whose way
// up comes out by the level's cave entrance.
TEST_F(LevelCaves, Level6sTrapdoorAndWhirlpoolLeadIntoItsCave) {
  const gen::level_cave& cave = *gen::find_level_cave(6);
  const auto others_below = [] {
    int n = 0;
    for (int s = 1; s < party_count; ++s) n += went_underground[std::size_t(s)];
    return n;
  };
  // Member 1 beside member 0 wherever he goes down: the cave entrance would
  // take him along.
  start(6);
  if (HasFatalFailure()) return;
  const gen::cave_way& trapdoor = cave.other_ways[0];
  ASSERT_EQ(trigger_type_at(trapdoor.surface), 19);
  stand(0, trapdoor.surface);
  stand(1, trapdoor.surface + 1);
  play(1, [] { return false; });
  ASSERT_EQ(cave_prompt_kind, 19);
  ASSERT_EQ(switch_cave_map(), 1);  // the message's "Oui"
  EXPECT_TRUE(near(unit_table[0].cell, trapdoor.arrival)) << unit_table[0].cell;
  EXPECT_EQ(others_below(), 0);
  path_target_cell = cave.way_up;
  plan_unit_path(0);
  cave_prompt_kind = 0;
  play(800, [] { return cave_prompt_kind != 0; });
  ASSERT_EQ(cave_prompt_kind, 19) << unit_table[0].cell;
  ASSERT_EQ(switch_cave_map(), 1);
  EXPECT_TRUE(near(unit_table[0].cell, cave.comes_up)) << unit_table[0].cell;

  start(6);
  if (HasFatalFailure()) return;
  const gen::cave_way& whirlpool = cave.other_ways[1];
  ASSERT_EQ(trigger_type_at(whirlpool.surface), 31);
  const int water = tile_plane[whirlpool.surface];
  EXPECT_TRUE(water >= 797 && water <= 834) << water;
  stand(0, whirlpool.surface);  // swimming there
  stand(1, whirlpool.surface + 2);
  play(3, [] { return underground != 0; });
  ASSERT_EQ(underground, 1);
  EXPECT_TRUE(near(unit_table[0].cell, whirlpool.arrival)) << unit_table[0].cell;
  EXPECT_EQ(others_below(), 1);
}

// Level 3's cave holds dynamite; a member who takes it says that he found
// dynamite, as the level has its party say.
TEST_F(LevelCaves, Level3sCaveHoldsTheDynamiteItTellsOf) {
  start_below(3);
  if (HasFatalFailure()) return;
  constexpr int dynamite = 24;
  std::int32_t cell = -1;
  for (std::int32_t c = 0; c < map_cell_count && cell < 0; ++c)
    if (item_plane[c] % 128 == dynamite) cell = c;
  ASSERT_GE(cell, 0);
  clear_sound_request_log();
  ASSERT_EQ(take_item_from_tile(cell, 0), dynamite);
  ASSERT_TRUE(give_item(0, dynamite, 0));
  bool told = false;
  for (const logged_sound_request& r : sound_request_log()) told = told || r.file == ".\\waves\\IDS20556.wav";
  EXPECT_TRUE(told);
}

// The caves without a creature have loose rock over their passage: who
// walks under it brings it down on himself, once on that cell.
TEST_F(LevelCaves, LooseRockFallsOnWhoWalksUnderIt) {
  start_below(27);
  if (HasFatalFailure()) return;
  const std::int32_t cell = cell_with_trigger(40);
  ASSERT_GE(cell, 0);
  EXPECT_EQ(is_cell_blocked(cell), 0);
  const std::int32_t rock = map_triggers[std::size_t(trigger_plane[cell] - 1)].cell;
  EXPECT_NE(rock, cell);  // it falls from above the passage
  projectile_records.fill(projectile_record{});
  stand(0, cell);
  play(1, [] { return false; });
  EXPECT_TRUE(std::any_of(projectile_records.begin(), projectile_records.end(),
                          [](const projectile_record& p) { return p.kind != 0; }));
  EXPECT_EQ(trigger_plane[cell], 0);
}

// The burning ground of the lava cave (level 30) burns who stands on it.
TEST_F(LevelCaves, TheLavaCaveBurns) {
  start_below(30);
  if (HasFatalFailure()) return;
  std::int32_t burning = -1;
  for (std::int32_t c = 0; c < map_cell_count && burning < 0; ++c)
    if (tile_plane[c] >= 1055 && tile_plane[c] <= 1091 && tile_plane[c] != 1065) burning = c;
  ASSERT_GE(burning, 0);
  EXPECT_EQ(is_cell_blocked(burning), 0);  // walked on, not around
  stand(0, burning);
  const int health = unit_table[0].health;
  play(1, [] { return false; });
  EXPECT_LT(unit_table[0].health, health);
}

// The running program, started on a cave level for its side.
class CaveCreatures : public GameProgram {
 protected:
  void SetUp() override {}
  void go_down(int level) {
    ASSERT_NO_FATAL_FAILURE(start((std::to_string(level) + (level >= 19 ? " 1" : " 0")).c_str()));
    ASSERT_NO_FATAL_FAILURE(go_down_from_entrance(level));
  }
  // Member 0 (who went down) on the cell, the view on him.
  static void victim_on(std::int32_t cell) {
    place_unit(0, cell % map_width, cell / map_width, 8);
    centre_view_on_unit(0, 1);
  }
  // Runs the game until done or the time is up.
  template <typename Done>
  static void run_until(int ms, Done done) {
    for (int t = 0; t < ms && !done(); t += 100) run_for(100);
  }
};

// The cave entrance's question, window 28, opens over the game with its
// picture and text, and its "Oui" takes the party down.
TEST_F(CaveCreatures, TheCaveEntranceAsksWithItsPicture) {
  BoxRecorder boxes;
  ASSERT_NO_FATAL_FAILURE(start("3 0"));
  const std::int32_t entrance = gen::find_level_cave(3)->entrance;
  place_unit(0, entrance % map_width, entrance / map_width, 8);
  run_for(500);
  ASSERT_TRUE(window_exists(cave_prompt_window));
  EXPECT_TRUE(BoxRecorder::shown().empty()) << BoxRecorder::shown().front().text;
  cave_prompt_command(cave_prompt_window, yes_button, 0);
  EXPECT_EQ(underground, 1);
  EXPECT_FALSE(window_exists(cave_prompt_window));
  run_for(500);
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

// The lake monster bites who stands on its shore, 50 at a time; the squid
// and the spider take their attacking sheets, kill who stays on their
// cells and go back to waiting; the spider's web rises round it.
TEST_F(CaveCreatures, TheCreaturesSeizeWhoStandsOnTheirCells) {
  const struct {
    int level;
    int trigger;
    int attack_frames, idle_frames;  // 0: the lake monster, which only bites
  } creatures[] = {{10, 23, 0, 0},  {20, 23, 0, 0},   {13, 36, 26, 9},
                   {32, 36, 26, 9}, {15, 38, 12, 17}, {24, 38, 12, 17}};
  for (const auto& c : creatures) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    go_down(c.level);
    if (HasFatalFailure()) return;
    const std::int32_t cell = cell_with_trigger(c.trigger);
    ASSERT_GE(cell, 0) << "no creature";
    const unit_record& v = unit_table[0];
    if (c.trigger == 38) {
      const std::int32_t x = cell % map_width, y = cell / map_width;
      for (const auto& d : {std::pair{-1, -2}, {0, -2}, {1, -2}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}})
        EXPECT_EQ(height_plane[(y + d.second) * map_width + x + d.first], -10) << d.first << "," << d.second;
    }
    if (c.attack_frames == 0) {
      EXPECT_NE(creature_sheet_frames, 26);
      victim_on(cell);
      const int health = v.health;
      run_until(5000, [&] { return v.health < health; });
      EXPECT_EQ(v.health, health - 50);
      EXPECT_EQ(v.status, 0);  // bitten, not killed
    } else {
      EXPECT_EQ(creature_sheet_frames, c.idle_frames);
      victim_on(cell);
      run_until(5000, [&] { return creature_sheet_frames == c.attack_frames; });
      EXPECT_EQ(creature_sheet_frames, c.attack_frames);
      // Off the cell in time, the creature lets go and waits again.
      victim_on(cell + (c.trigger == 38 ? map_width : -1));
      run_until(5000, [&] { return creature_sheet_frames == c.idle_frames; });
      EXPECT_EQ(creature_sheet_frames, c.idle_frames);
      EXPECT_EQ(v.status, 0);
      victim_on(cell);
      run_until(10000, [&] { return v.status != 0; });
      EXPECT_NE(v.status, 0) << "not killed";
    }
    stop_in_process_program();
  }
}

}  // namespace
