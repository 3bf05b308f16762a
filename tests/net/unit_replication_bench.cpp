// Speed of unit replication on the crowd map (200 x 154 cells): 149 units
// walking, their update message built on the master, applied on a slave,
// and one easing pass of the slave's walkers, next to a plain copy of the
// unit table (150 records of 796 bytes) measured in the same run. The
// goals: building within 1 copy, applying within 2, an easing pass within 5.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "bench_ratios.h"
#include "movement/unit_side_record.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/unit_replication.h"
#include "tools/levels/net_maps.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

namespace {

const char* const copy_name = "BM_CopyUnitTable";
constexpr int walkers = 149;

// The crowd map once, every unit walking 40 cells east or west of where it
// stands; the table as it then is, put back by restore().
std::array<unit_record, unit_slots>& walking_table() {
  static std::array<unit_record, unit_slots> table = [] {
    init_tile_attributes();
    gen::build_crowd_map();
    network_mode = 2;
    connected_machines = 2;
    for (int s = 0; s < walkers; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      const int col = u.x / 25 < gen::crowd_map_width / 2 ? u.x / 25 + 40 : u.x / 25 - 40;
      u.dest_x = col * 25;
      u.dest_y = u.y;
      u.moving = 1;
      u.action = 1;
    }
    return unit_table;
  }();
  return table;
}
void restore() { unit_table = walking_table(); }

void copy_unit_table(benchmark::State& state) {
  static std::array<unit_record, unit_slots> to;
  restore();
  for (auto _ : state) {
    std::memcpy(to.data(), unit_table.data(), sizeof to);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

// The master's 121 after a step in which every walker moved a pixel.
void BM_BuildUpdates(benchmark::State& state) {
  restore();
  own_machine_index = 0;
  reset_replication();
  int turn = 0;
  std::vector<std::uint8_t> m;
  for (auto _ : state) {
    const int shift = (turn++ & 1) ? -1 : 1;
    for (int s = 0; s < walkers; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      u.x += shift;
      u.change_bits = change_position;
    }
    m = build_unit_updates();
    benchmark::DoNotOptimize(m.data());
  }
  // The message's first byte counts its entries: one a walker.
  if (m.empty() || m[0] != walkers) state.SkipWithError("the message does not carry every walker");
}

// That 121 applied on a slave. Only the apply is timed: after the first one
// each unit's stored sequence is the message's, which is not stale (only a
// newer stored one is), so every apply takes every position.
void BM_ApplyUpdates(benchmark::State& state) {
  restore();
  own_machine_index = 0;
  reset_replication();
  for (int s = 0; s < walkers; ++s) unit_table[std::size_t(s)].change_bits = change_position;
  const std::vector<std::uint8_t> m = build_unit_updates();
  // Building counted each sequence on: the message holds the one before.
  std::array<std::uint8_t, walkers> sent{};
  for (std::size_t s = 0; s < walkers; ++s) {
    sent[s] = std::uint8_t(unit_side_records[s].net_sequence - 1);
    unit_side_records[s].net_sequence = 0;
  }
  restore();
  own_machine_index = 1;
  for (auto _ : state) benchmark::DoNotOptimize(apply_unit_updates(m.data(), std::uint32_t(m.size()), 0));
  for (std::size_t s = 0; s < walkers; ++s)
    if (unit_side_records[s].net_sequence != sent[s]) state.SkipWithError("a position was not taken");
  state.counters["bytes"] = double(m.size());
}

// One easing pass in which every walker steps; the walkers are put back
// every 500 passes, long before any arrives.
void BM_EasingPass(benchmark::State& state) {
  restore();
  own_machine_index = 1;
  int pass = 0;
  for (auto _ : state) {
    if (++pass % 500 == 0) restore();
    for (int s = 0; s < walkers; ++s) unit_table[std::size_t(s)].move_state = easing_period;
    move_remote_units();
  }
  // At least one pass ran since the last restore: the walkers stepped (a
  // step onto a blocked cell is refused, so not every one of them).
  int stepped = 0;
  for (std::size_t s = 0; s < walkers; ++s)
    stepped += unit_table[s].x != walking_table()[s].x || unit_table[s].y != walking_table()[s].y ? 1 : 0;
  state.counters["stepped"] = stepped;
  if (stepped < walkers / 2) state.SkipWithError("fewer than half the walkers stepped");
}

BENCHMARK(copy_unit_table)->Name(copy_name);
BENCHMARK(BM_BuildUpdates);
BENCHMARK(BM_ApplyUpdates);
BENCHMARK(BM_EasingPass);

}  // namespace

int main(int argc, char** argv) {
  return run_with_ratios(argc, argv,
                         "As multiples of a copy of the unit table (goals: build 1, apply 2, easing 5):", copy_name,
                         {"BM_BuildUpdates", "BM_ApplyUpdates", "BM_EasingPass"});
}
