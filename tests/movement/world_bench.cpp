// Speed of the world step (one deferred path computation and the world
// update of all units) on the generator's 200 x 154 level with all 150
// slots in use, next to a plain copy of 960000 bytes (an 800 x 600 frame of
// 16-bit pixels) measured in the same run. Run by hand for the figures;
// `./run test` runs it briefly for the checks of the work done. The goals:
// a step within 15 copies, and within 0.3 ms; the line of sight within 4
// times a plain read of its cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_ratios.h"
#include "full_unit_table.h"
#include "app/debug_switches.h"
#include "combat/character_ai.h"
#include "combat/equipment_bits.h"
#include "combat/line_of_sight.h"
#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "combat/unit_update_state.h"
#include "combat/weapon_range.h"
#include "missions/map_triggers.h"
#include "combat/sight_fog.h"
#include "combat/unit_update.h"
#include "platform/gdi.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/game_options.h"
#include "movement/path_planner.h"
#include "movement/path_requests.h"
#include "movement/world_update.h"
#include "temp_folder.h"
#include "tools/gen.h"
#include "world/characters.h"
#include "world/level_file.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

namespace {

const char* const copy_name = "BM_Copy960000";
const char* const timed_copy_name = "BM_Copy960000Timed";

// The level places only the few people and animals its story needs (the
// woods animals keep their places): its free slots are filled
// (full_unit_table.h), the new people standing and the new animals
// wandering on open ground spread over the whole map, so that a step moves
// the 150 units the goals are set for. False when the map has too little
// open ground for them.
bool fill_level() {
  std::vector<std::int32_t> cells;
  for (int y = 3; y < map_height - 3; y += 6)
    for (int x = 3 + y / 6 % 2 * 3; x < map_width - 3; x += 7) cells.push_back(y * map_width + x);
  std::shuffle(cells.begin(), cells.end(), std::mt19937(6));
  std::erase_if(cells, [](std::int32_t c) { return !free_open_cell(c); });
  const auto free_slots = std::count_if(unit_table.begin() + 8, unit_table.end(),
                                        [](const unit_record& u) { return u.status != 0; });
  if (std::ssize(cells) < free_slots) return false;
  std::size_t next = 0;
  fill_free_slots([&] { return cells[next++]; });
  return true;
}

// The generated campaign level, loaded and filled once.
bool load_campaign_level() {
  static bool loaded = false;
  if (loaded) return true;
  TempFolder dir;
  if (!gen::write_levels_and_roster(dir.path())) return false;
  std::ifstream in(dir / "leveldat/level6.lev", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  init_tile_attributes();
  alloc_map_planes(0);
  if (decode_level_file(bytes, 0) != level_decode::ok) return false;
  map_cell_count = map_width * map_height;
  if (!fill_level()) return false;
  // No story places: a party member walking onto a cave's way down or a
  // place that speaks would open its box, which waits for a player.
  std::fill_n(trigger_plane, map_cell_count, std::uint8_t(0));
  map_triggers.fill(map_trigger{});
  loaded = true;
  return true;
}

// The level as it loaded and was filled, with the mission running, put back
// before each scenario that moves units.
struct level_snapshot {
  std::array<unit_record, unit_slots> units;
  std::int32_t people, count;
  std::vector<std::uint16_t> tiles;
};
level_snapshot& snapshot() {
  static level_snapshot s = [] {
    level_snapshot t{unit_table, people_count, unit_count, {}};
    t.tiles.assign(tile_plane, tile_plane + map_cell_count);
    return t;
  }();
  return s;
}
void restore_level() {
  const level_snapshot& s = snapshot();
  unit_table = s.units;
  people_count = s.people;
  unit_count = s.count;
  std::copy(s.tiles.begin(), s.tiles.end(), tile_plane);
  mission_end_code = 0;
}

void send_to_cell(unit_record& u, int col, int row) {
  u.dest_x = u.step_x = col * 25;
  u.dest_y = u.step_y = row * 25;
  u.target_cell = row * map_width + col;
  u.moving = 1;
  u.action = 1;
  u.move_state = 0;
  u.last_waypoint = 0;
}

// What a run's steps did, counted outside the timed part: how many began
// on a mission that had already ended (the unit update and the world
// update then return at once, so the step times nothing) and how many ended
// it (the rest of that step is cut short); how often a unit moved, how many
// decisions the AI took (a unit's action timer is set back up only when it
// decides), when asked how many cells were in sight after the step, and
// the count of what a scenario names itself (wounds, requests without a
// route), which it keeps in `named`.
struct step_tally {
  long long steps = 0, ended = 0, ending = 0, moves = 0, decisions = 0, seen = 0, named = 0;
  bool count_seen = false;
  std::array<std::int32_t, unit_slots> x{}, y{};
  std::array<std::uint8_t, unit_slots> timer{};
  bool began_ended = false;

  void before_step() {
    ++steps;
    began_ended = mission_end_code != 0;
    if (began_ended) ++ended;
    for (std::size_t s = 0; s < unit_slots; ++s) {
      x[s] = unit_table[s].x;
      y[s] = unit_table[s].y;
      timer[s] = unit_table[s].action_timer;
    }
  }
  void after_step() {
    if (mission_end_code != 0 && !began_ended) ++ending;
    for (std::size_t s = 0; s < unit_slots; ++s) {
      const unit_record& u = unit_table[s];
      if (u.x != x[s] || u.y != y[s]) ++moves;
      if (u.action_timer > timer[s]) ++decisions;
    }
    if (count_seen)
      seen += map_cell_count - std::count(sight_owner_plane, sight_owner_plane + map_cell_count, std::uint8_t(0));
  }
  double per_step(long long n) const { return steps > 0 ? double(n) / double(steps) : 0; }
};

// The least a run's steps must do, on average a step; a run shorter than
// `judged_from` steps (the benchmark library's first short runs, when the
// scene has barely begun) is held to no least. A brief run gives each
// benchmark that many steps.
constexpr int judged_from_steps = 100, storm_judged_from_steps = 10;
struct step_work {
  double moves = 0, decisions = 0, seen = 0, named = 0;
  const char* named_counter = "";  // the counter of `named`, and what it counts
  const char* named_what = "";
  long long judged_from = judged_from_steps;
};

// The counts of a run as its counters (a step's average); the run fails,
// with the reason, when a step timed an ended mission or did less than
// `least`.
void check_tally(benchmark::State& state, const step_tally& t, const step_work& least) {
  if (state.error_occurred()) return;
  const step_work did{t.per_step(t.moves), t.per_step(t.decisions), t.per_step(t.seen), t.per_step(t.named)};
  state.counters["moves"] = did.moves;
  if (least.decisions > 0) state.counters["decisions"] = did.decisions;
  if (least.seen > 0) state.counters["seen_cells"] = did.seen;
  if (least.named > 0) state.counters[least.named_counter] = did.named;
  char why[160];
  if (t.ended > 0 || t.ending > 0) {
    std::snprintf(why, sizeof why,
                  "%lld of %lld steps began on a mission that had ended, %lld ended it (mission_end_code %d)", t.ended,
                  t.steps, t.ending, int(mission_end_code));
  } else if (t.steps < least.judged_from) {
    return;
  } else if (did.moves < least.moves) {
    std::snprintf(why, sizeof why, "%.2f units moved a step, fewer than %.2f", did.moves, least.moves);
  } else if (did.decisions < least.decisions) {
    std::snprintf(why, sizeof why, "the AI took %.2f decisions a step, fewer than %.2f", did.decisions,
                  least.decisions);
  } else if (did.seen < least.seen) {
    std::snprintf(why, sizeof why, "%.0f cells were in sight after a step, fewer than %.0f", did.seen, least.seen);
  } else if (did.named < least.named) {
    std::snprintf(why, sizeof why, "%.2f %s a step, fewer than %.2f", did.named, least.named_what, least.named);
  } else {
    return;
  }
  state.SkipWithError(why);
}

// Each step's time kept, for the 99th percentile.
void report_percentile(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.counters["steps_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Each iteration: `before` untimed, then `timed` and one world step; the
// 99th percentile and the median of the steps' times kept, and what the
// steps did.
template <typename Before, typename Timed>
step_tally run_timed_steps(benchmark::State& state, Before before, Timed timed) {
  step_tally tally;
  if (!load_campaign_level()) {
    state.SkipWithError("the generated level could not be loaded");
    return tally;
  }
  std::vector<double> us;
  us.reserve(1 << 16);
  for (auto _ : state) {
    before();
    tally.before_step();
    const auto t0 = std::chrono::steady_clock::now();
    timed();
    run_deferred_path();
    update_world();
    const auto t1 = std::chrono::steady_clock::now();
    tally.after_step();
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  report_percentile(state, us);
  report_median(state, us);
  return tally;
}

template <typename Before>
step_tally run_steps(benchmark::State& state, Before before) {
  return run_timed_steps(state, before, [] {});
}

// The level as it loads and was filled: people standing, the level's woods
// animals in their places, its swimmers and the added animals wandering.
void BM_WorldStepLevel(benchmark::State& state) {
  if (load_campaign_level()) restore_level();
  check_tally(state, run_steps(state, [] {}), {.moves = 5});  // the wandering animals
}

// Every person walking one cell on, east then west by turns.
void BM_WorldStepWalking(benchmark::State& state) {
  if (load_campaign_level()) restore_level();
  int turn = 0;
  const step_tally tally = run_steps(state, [&turn] {
    const int shift = (turn++ & 1) ? -25 : 25;
    for (int s = 0; s < people_count && s < unit_slots; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      if (u.status != 0) continue;
      u.dest_x = u.x + shift;
      u.dest_y = u.y;
      u.moving = 1;
    }
  });
  check_tally(state, tally, {.moves = 40});
}

// Every person of the level walking pixel by pixel to goals 10 to 60 cells
// away; one that stops (arrived, or gave up at a wall or the river) gets
// the next goal.
void BM_WorldStepLongWalks(benchmark::State& state) {
  if (!load_campaign_level()) {
    state.SkipWithError("the generated level could not be loaded");
    return;
  }
  restore_level();
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> distance(10, 60), sign(0, 1);
  const step_tally tally = run_steps(state, [&] {
    for (int s = 0; s < people_count && s < unit_slots; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      if (u.status != 0 || u.moving != 0) continue;
      const int col = std::clamp(u.x / 25 + (sign(rng) ? 1 : -1) * distance(rng), 1, map_width - 2);
      const int row = std::clamp(u.y / 25 + (sign(rng) ? 1 : -1) * distance(rng) / 2, 1, map_height - 2);
      send_to_cell(u, col, row);
    }
  });
  check_tally(state, tally, {.moves = 40});
}

// All 150 slots as people standing in a block of 15 x 15 cells, sent to one
// cell 30 columns east; they crowd round it and settle. The crowd is put
// back in its block every 600 steps.
void BM_WorldStepCrowd(benchmark::State& state) {
  if (!load_campaign_level()) {
    state.SkipWithError("the generated level could not be loaded");
    return;
  }
  restore_level();
  constexpr int x0 = 62, y0 = 72, goal_col = 92, goal_row = 79;
  // Open ground under the block and the way to the goal.
  for (int y = y0; y < y0 + 15; ++y)
    for (int x = x0; x < goal_col + 3; ++x) tile_plane[y * map_width + x] = 1;
  int step = 0;
  const step_tally tally = run_steps(state, [&] {
    if (step++ % 600 != 0) return;
    people_count = unit_count = unit_slots;
    for (int s = 0; s < unit_slots; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      place_unit(s, x0 + s % 15, y0 + s / 15, 12);
      u.side = s < 8 ? 0 : 3;
      u.sprite_code = 24;
      u.hidden = u.boat_plus_one = u.task = u.ambush_wait = u.order_code = 0;
      u.skill_active[10] = 0;
      u.is_object = 0;
      u.health = u.max_health = 100;
      u.boat = 255;
      send_to_cell(u, goal_col, goal_row);
    }
  });
  check_tally(state, tally, {.moves = 5});  // the crowd settles, then stands
}

// A re-plan storm: 50 enemies and 50 animals ask at once for a goal walled
// in on every side (straight walk, wall follower, shortening: the planner's
// longest way to no route), then one world step; the requests are timed
// with the step.
void BM_WorldStepReplanStorm(benchmark::State& state) {
  if (!load_campaign_level()) {
    state.SkipWithError("the generated level could not be loaded");
    return;
  }
  restore_level();
  const int goal_col = map_width / 2, goal_row = map_height / 2;
  for (int y = goal_row - 1; y <= goal_row + 1; ++y)
    for (int x = goal_col - 1; x <= goal_col + 1; ++x) tile_plane[y * map_width + x] = 430;  // a wall
  tile_plane[goal_row * map_width + goal_col] = 1;
  for (int s = 50; s < unit_slots; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    u.status = 0;
    u.side = s < 100 ? 1 : 2;
    u.boat_plus_one = 0;
  }
  long long failed = 0;
  step_tally tally = run_timed_steps(
      state,
      [&] {
        for (int s = 50; s < unit_slots; ++s) failed += planning_failures[std::size_t(s)] > 0 ? 1 : 0;
        planning_failures.fill(0);  // no unit is given up for stuck
        for (int s = 50; s < unit_slots; ++s) unit_table[std::size_t(s)].path_state = 0;
      },
      [&] {
        for (int s = 50; s < unit_slots; ++s) {
          path_target_cell = goal_row * map_width + goal_col;
          plan_unit_path(s);
        }
      });
  tally.named = failed;
  check_tally(state, tally,
              {.named = 10,
               .named_counter = "no_route",
               .named_what = "requests without a route",
               .judged_from = storm_judged_from_steps});
}

// The level under fog of war with sight and the character AI: a group of
// ten ready enemies six rows north of the party, facing it, and the party
// firing at will at those it sees within its weapons' range; each iteration
// the unit update, one deferred path, the world step and the AI step. The
// scene is put back every 600 steps, untimed, with the mission running as
// at the start of play.
void place_watchers() {
  restore_level();
  fog_of_war_mode = 0;
  game_paused = 0;
  std::fill_n(visibility_plane, map_cell_count, std::uint8_t(0));
  // What the level start gives the people the file leaves blank: the
  // party's heart from the roster, health, no boat to board, no standing
  // order, and the body and weapon of their kind (without which the party
  // could only strike a man beside it, and would watch the enemies shoot).
  for (int s = 0; s < people_count && s < unit_slots; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.weapon_kind == 0) {
      apply_body_and_weapon(s);
      u.weapon_range = std::uint8_t(weapon_range(s));
    }
    u.morale = 100;
    if (u.max_health <= 0) u.health = u.max_health = 1000;
    u.boat = 255;
    u.order_code = 0;
    u.fire_at_will = 1;
    if (u.experience == 0) u.experience = 40;
  }
  for (int i = 0; i < 10; ++i) {
    const int s = 50 + i;
    place_unit(s, 16 + 2 * i, 124, 0);
    unit_record& u = unit_table[std::size_t(s)];
    u.status = 0;
    u.side = 1;
    u.task = 1;
    u.needs_update = 1;
    u.experience = 60;
    u.morale = 100;
    u.action_timer = std::uint8_t(60 + 4 * i);  // decisions spread over the steps
    u.target_unit = 199;
    u.health = u.max_health = 1000;
  }
}

void BM_WorldStepSightAndAi(benchmark::State& state) {
  if (!load_campaign_level()) {
    state.SkipWithError("the generated level could not be loaded");
    return;
  }
  std::vector<double> us;
  us.reserve(1 << 16);
  step_tally tally;
  tally.count_seen = true;
  // The party cannot die (the game's switch for that): the enemies come for
  // it, and the leader's death would end the mission, after which every step
  // does nothing.
  no_death_switch = 1;
  int step = 0;
  for (auto _ : state) {
    if (step++ % 600 == 0) place_watchers();
    tally.before_step();
    const auto t0 = std::chrono::steady_clock::now();
    update_units();
    run_deferred_path();
    update_world();
    update_character_ai();
    const auto t1 = std::chrono::steady_clock::now();
    tally.after_step();
    for (int s = 0; s < 8; ++s) {  // the party's slots
      const unit_record& u = unit_table[std::size_t(s)];
      tally.named += u.status == 0 && u.side == 0 && (u.action == 3 || u.action == 4) ? 1 : 0;
    }
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  no_death_switch = 0;
  report_median(state, us);
  check_tally(state, tally,
              {.moves = 5,
               .decisions = 0.5,
               .seen = 500,
               .named = 0.5,
               .named_counter = "party_fighting",
               .named_what = "party members fighting"});
}

// The fog passes alone on that level after a step of sight: the pass over
// a 750 x 500 view round the party, and the pass over the whole map.
template <typename Pass>
void run_fog_pass(benchmark::State& state, Pass pass) {
  if (!load_campaign_level()) {
    state.SkipWithError("the generated level could not be loaded");
    return;
  }
  place_watchers();
  update_world();
  view_cols = 750 / 25;
  view_rows = 500 / 25;
  scroll_x = 5;
  scroll_y = 115;
  // The pass has fog to draw: run once, it gives the cells round the
  // party's sight their frames.
  const std::vector<std::uint8_t> before(visibility_plane, visibility_plane + map_cell_count);
  pass();
  if (std::equal(before.begin(), before.end(), visibility_plane)) {
    state.SkipWithError("the pass changed no cell's fog");
    return;
  }
  std::vector<double> us;
  us.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    pass();
    const auto t1 = std::chrono::steady_clock::now();
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  report_median(state, us);
}
void BM_FogPassView(benchmark::State& state) {
  run_fog_pass(state, [] { mark_fog_edges_in_view(); });
}
void BM_FogPassWholeMap(benchmark::State& state) {
  run_fog_pass(state, [] { draw_fog_edges(0); });
}

// A battle: all 150 slots people, 75 a side in pairs. Half the pairs fight
// hand to hand on neighbouring cells; the others shoot at each other six
// rows apart with muskets (every fifth pair bows), their reloads staggered.
// Smoke is on. Each iteration puts everybody's health back, untimed; then
// the unit update, one deferred path and the world step are timed.
constexpr int battle_x0 = 20, battle_y0 = 20, battle_pairs = unit_slots / 2;

// Pair p as it starts: both standing, at full health, at each other.
void set_battle_pair(int p) {
  const bool melee = p % 2 == 0;
  const bool bow = !melee && (p / 2) % 5 == 0;
  // Slot 0 fights on the enemy side: the death of the own side's slot 0
  // (the leader's) ends the mission at once.
  const int own = p == 0 ? battle_pairs : p, foe = p == 0 ? 0 : battle_pairs + p;
  const int col = battle_x0 + p, row = battle_y0 + (melee ? 0 : 4);
  place_unit(own, col, row, 8);
  place_unit(foe, col, row + (melee ? 1 : 6), 0);
  for (const int s : {own, foe}) {
    unit_record& u = unit_table[std::size_t(s)];
    u.status = 0;
    u.side = s == own ? 0 : 1;
    u.sprite_code = bow ? 6 : 24;
    u.weapon_kind = std::uint8_t(bow ? weapon::bow : weapon::musket);
    u.weapon_range = std::uint8_t(weapon_range(s));
    u.hidden = u.boat_plus_one = u.task = u.ambush_wait = u.order_code = u.is_object = 0;
    u.boat = 255;
    std::fill(std::begin(u.skill_active), std::end(u.skill_active), std::uint8_t(0));
    u.health = u.max_health = 30000;
    u.morale = 100;
    u.experience = 50;
    u.strength_store = 50;
    u.shooting_store = 50;
    u.body_class = 4;
    u.needs_update = 2;
    u.action = std::uint8_t(melee ? 4 : 3);
    u.target_unit = std::uint8_t(s == own ? foe : own);
    u.firing_step = std::uint8_t(s % 23);   // reloads staggered
    u.anim_counter = std::uint8_t(s % 11);  // and the strikes
  }
}

void place_battle() {
  restore_level();
  people_count = unit_count = unit_slots;
  // The own side's people, as the party selection counts them: the mission
  // is lost when the count falls to 0.
  level_counter_2 = std::uint8_t(battle_pairs);
  unit_alert_flag = 1;
  smoke_enabled = 1;
  clear_projectiles();
  clear_smoke_puffs();
  for (int y = battle_y0 - 2; y < battle_y0 + 20; ++y)
    for (int x = battle_x0 - 2; x < battle_x0 + battle_pairs + 4; ++x)
      tile_plane[y * map_width + x] = 1;  // open ground (the level's heights are all 0)
  for (int p = 0; p < battle_pairs; ++p) set_battle_pair(p);
}

void BM_WorldStepBattle(benchmark::State& state) {
  if (load_campaign_level()) place_battle();
  long long wounds = 0;
  step_tally tally = run_timed_steps(
      state,
      [&wounds] {
        // Untimed: the wounded healed, the fallen (a lost exchange kills)
        // and their foes back at each other, and no end of the mission.
        for (unit_record& u : unit_table) {
          wounds += u.health < u.max_health ? 1 : 0;
          u.health = u.max_health;
        }
        for (int p = 0; p < battle_pairs; ++p)
          if (unit_table[std::size_t(p)].status != 0 || unit_table[std::size_t(battle_pairs + p)].status != 0)
            set_battle_pair(p);
        level_counter_2 = std::uint8_t(battle_pairs);
        mission_end_code = 0;
      },
      [] { update_units(); });
  // That the battle went on: the puffs and arrows at the end (and the
  // wounds a step, below).
  state.counters["puffs"] = double(
      std::count_if(smoke_puffs.begin(), smoke_puffs.end(), [](const smoke_puff& p) { return p.kind != 0; }));
  state.counters["arrows"] = double(std::count_if(projectile_records.begin(), projectile_records.end(),
                                                  [](const projectile_record& p) { return p.kind == 2; }));
  tally.named = wounds;
  check_tally(state, tally, {.named = 1, .named_counter = "wounds", .named_what = "wounds"});
}

// The line of sight on that level: one line 13 cells straight east and one
// 12 cells east by 5 south, on open ground; next to a floor that reads the
// tile, height and item bytes of the same cells.
struct sight_pair {
  int viewer, target, x0, y0, x1, y1;
};
constexpr sight_pair sight_pairs[2] = {{0, 1, 50, 50, 63, 50}, {2, 3, 50, 60, 62, 65}};

void place_sight_pairs() {
  restore_level();
  for (const sight_pair& p : sight_pairs) {
    for (int y = p.y0; y <= p.y1 + 1; ++y)
      for (int x = p.x0; x <= p.x1 + 1; ++x) tile_plane[y * map_width + x] = 1;
    place_unit(p.viewer, p.x0, p.y0, 12);
    place_unit(p.target, p.x1, p.y1, 4);
  }
}

void BM_LineOfSight(benchmark::State& state) {
  if (!load_campaign_level()) {
    state.SkipWithError("the generated level could not be loaded");
    return;
  }
  place_sight_pairs();
  // On open ground each line runs to its end.
  for (const sight_pair& p : sight_pairs)
    if (!line_of_sight(p.viewer, p.target)) {
      state.SkipWithError("a line of sight over open ground is blocked");
      return;
    }
  for (auto _ : state) {
    for (const sight_pair& p : sight_pairs) benchmark::DoNotOptimize(line_of_sight(p.viewer, p.target));
  }
}

void BM_LineOfSightFloor(benchmark::State& state) {
  if (!load_campaign_level()) {
    state.SkipWithError("the generated level could not be loaded");
    return;
  }
  place_sight_pairs();
  std::vector<std::int32_t> cells;
  for (const sight_pair& p : sight_pairs)
    plat::line_dda(
        p.x0, p.y0, p.x1, p.y1,
        [](int x, int y, void* user) { static_cast<std::vector<std::int32_t>*>(user)->push_back(y * map_width + x); },
        &cells);
  for (auto _ : state) {
    unsigned sum = 0;
    for (const std::int32_t c : cells) sum += tile_plane[c] + unsigned(std::uint8_t(height_plane[c])) + item_plane[c];
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(copy_960000)->Name(copy_name);
BENCHMARK(copy_960000_timed)->Name(timed_copy_name);
BENCHMARK(BM_WorldStepLevel)->Apply(brief_iterations<judged_from_steps>);
BENCHMARK(BM_WorldStepWalking)->Apply(brief_iterations<judged_from_steps>);
BENCHMARK(BM_WorldStepLongWalks)->Apply(brief_iterations<judged_from_steps>);
BENCHMARK(BM_WorldStepCrowd)->Apply(brief_iterations<judged_from_steps>);
BENCHMARK(BM_WorldStepReplanStorm)->Apply(brief_iterations<storm_judged_from_steps>);
BENCHMARK(BM_WorldStepSightAndAi)->Apply(brief_iterations<judged_from_steps>);
BENCHMARK(BM_FogPassView);
BENCHMARK(BM_FogPassWholeMap);
BENCHMARK(BM_WorldStepBattle)->Apply(brief_iterations<judged_from_steps>);
BENCHMARK(BM_LineOfSight);
BENCHMARK(BM_LineOfSightFloor);

}  // namespace

int main(int argc, char** argv) {
  if (!init_benchmarks(&argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios("A world step as a multiple of a 960000-byte copy (goal: 15 or less):", copy_name,
                        {"BM_WorldStepLevel", "BM_WorldStepWalking", "BM_WorldStepLongWalks", "BM_WorldStepCrowd",
                         "BM_WorldStepReplanStorm"});
  reporter.print_times("A world step in microseconds (goal: 300 or less; p99 in the table):",
                       {"BM_WorldStepLevel", "BM_WorldStepWalking", "BM_WorldStepLongWalks", "BM_WorldStepCrowd",
                        "BM_WorldStepReplanStorm"});
  reporter.print_median_ratios(
      "Medians as multiples of the copy's median (goal for the steps with sight and AI and of the battle: 15 or "
      "less):",
      timed_copy_name, {"BM_WorldStepSightAndAi", "BM_FogPassView", "BM_FogPassWholeMap", "BM_WorldStepBattle"});
  reporter.print_ratios("The line of sight over a floor reading its cells' tile, height and item (goal: 4 or less):",
                        "BM_LineOfSightFloor", {"BM_LineOfSight"});
  benchmark::Shutdown();
  return reporter.status();
}
