// The console table of a benchmark program, with the time of each run kept
// so that the program can print some runs as multiples of another.
#pragma once
#include <benchmark/benchmark.h>

#include "bench_run.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public CheckedReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    CheckedReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      times_[r.benchmark_name()] = r.GetAdjustedRealTime();
      const auto median = r.counters.find("median_us");
      if (median != r.counters.end()) medians_[r.benchmark_name()] = median->second.value;
      micros_[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e6;
    }
  }
  // Under a title, each named run's time as a multiple of the base run's.
  void print_ratios(const char* title, const char* base, std::initializer_list<const char*> names) const {
    if (brief_run()) return;  // one iteration times nothing
    const auto b = times_.find(base);
    if (b == times_.end() || b->second <= 0) return;
    std::printf("\n%s\n", title);
    for (const char* name : names) {
      const auto t = times_.find(name);
      if (t != times_.end()) std::printf("  %-22s %6.2f x\n", name, t->second / b->second);
    }
  }

  // Under a title, each named run's median iteration as a multiple of the
  // base run's median (runs that keep their iterations' times, counter
  // "median_us").
  void print_median_ratios(const char* title, const char* base, std::initializer_list<const char*> names) const {
    if (brief_run()) return;
    const auto b = medians_.find(base);
    if (b == medians_.end() || b->second <= 0) return;
    std::printf("\n%s\n", title);
    for (const char* name : names) {
      const auto t = medians_.find(name);
      if (t != medians_.end())
        std::printf("  %-22s %6.2f x  (median %.1f us)\n", name, t->second / b->second, t->second);
    }
  }

  // Under a title, each named run's mean time in microseconds.
  void print_times(const char* title, std::initializer_list<const char*> names) const {
    if (brief_run()) return;
    std::printf("\n%s\n", title);
    for (const char* name : names) {
      const auto t = micros_.find(name);
      if (t != micros_.end()) std::printf("  %-22s %9.1f us\n", name, t->second);
    }
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, double> micros_;
  std::map<std::string, double> medians_;
};

// The median of the times an iteration took, as the counter "median_us".
inline void report_median(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::nth_element(us.begin(), us.begin() + std::ptrdiff_t(us.size() / 2), us.end());
  state.counters["median_us"] = us[us.size() / 2];
}

// The plain copy with each iteration timed, for the median ratios.
inline void copy_960000_timed(benchmark::State& state) {
  std::vector<std::uint8_t> from(960000, 0x5A), to(960000);
  std::vector<double> us;
  us.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
    const auto t1 = std::chrono::steady_clock::now();
    if (us.size() < us.capacity()) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  report_median(state, us);
}

// The plain copy of 960000 bytes (an 800 x 600 frame of 16-bit pixels) that
// benchmarks measure themselves against; register it as "BM_Copy960000".
inline void copy_960000(benchmark::State& state) {
  std::vector<std::uint8_t> from(960000, 0x5A), to(960000);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(from.size()));
}

// A benchmark program's main: runs what the command line selects, then
// prints the named runs as multiples of the base run.
inline int run_with_ratios(int argc, char** argv, const char* title, const char* base,
                           std::initializer_list<const char*> names) {
  if (!init_benchmarks(&argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios(title, base, names);
  benchmark::Shutdown();
  return reporter.status();
}
