// Speed of the world step (one deferred path computation and the world
// update of all units) on the generator's 200 x 154 level with all 150
// slots in use, next to a plain copy of 960000 bytes (an 800 x 600 frame of
// 16-bit pixels) measured in the same run. Run by hand, not a test. The
// goal: a step within 15 copies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_ratios.h"
#include "movement/path_requests.h"
#include "movement/world_update.h"
#include "services/temp_folder.h"
#include "tools/gen.h"
#include "world/level_file.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

namespace {

const char* const copy_name = "BM_Copy960000";

// The generated campaign level, loaded once.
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
  loaded = true;
  return true;
}

// Each step's time kept, for the 99th percentile.
void report_percentile(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.counters["steps_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

template <typename Before>
void run_steps(benchmark::State& state, Before before) {
  if (!load_campaign_level()) {
    state.SkipWithError("the generated level could not be loaded");
    return;
  }
  std::vector<double> us;
  us.reserve(1 << 16);
  for (auto _ : state) {
    before();
    const auto t0 = std::chrono::steady_clock::now();
    run_deferred_path();
    update_world();
    const auto t1 = std::chrono::steady_clock::now();
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  report_percentile(state, us);
}

// The level as it loads: people standing, animals on their patrols.
void BM_WorldStepLevel(benchmark::State& state) {
  run_steps(state, [] {});
}

// Every person walking one cell on, east then west by turns.
void BM_WorldStepWalking(benchmark::State& state) {
  int turn = 0;
  run_steps(state, [&turn] {
    const int shift = (turn++ & 1) ? -25 : 25;
    for (int s = 0; s < people_count && s < unit_slots; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      if (u.status != 0) continue;
      u.dest_x = u.x + shift;
      u.dest_y = u.y;
      u.moving = 1;
    }
  });
}

void BM_Copy960000(benchmark::State& state) {
  std::vector<std::uint8_t> from(960000, 0x5A), to(960000);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(from.size()));
}

BENCHMARK(BM_Copy960000);
BENCHMARK(BM_WorldStepLevel);
BENCHMARK(BM_WorldStepWalking);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios("A world step as a multiple of a 960000-byte copy (goal: 15 or less):", copy_name,
                        {"BM_WorldStepLevel", "BM_WorldStepWalking"});
  benchmark::Shutdown();
  return 0;
}
