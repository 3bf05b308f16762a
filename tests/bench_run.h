// How a benchmark program runs: by hand for its figures, or briefly
// (`--brief`, as `./run test` runs every benchmark program) so that each
// benchmark's own check of the work it names runs once. A brief run gives
// every benchmark one iteration, or the iterations it asks for with
// `brief_iterations<N>` (those whose check judges a run of many steps), and
// judges no time. Either way a benchmark that failed its check
// (`SkipWithError`) fails the program.
#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace bench_run {

inline bool& brief_flag() {
  static bool brief = false;
  return brief;
}
inline std::vector<std::pair<benchmark::internal::Benchmark*, int>>& asked_iterations() {
  static std::vector<std::pair<benchmark::internal::Benchmark*, int>> asked;
  return asked;
}

}  // namespace bench_run

// True in a brief run (known once `init_benchmarks` has read the command
// line, or from `brief_run_asked` before it).
inline bool brief_run() { return bench_run::brief_flag(); }

// Whether the command line asks for a brief run, for a program that
// registers its benchmarks in `main` before `init_benchmarks`.
inline bool brief_run_asked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--brief") == 0) return true;
  return false;
}

// `BENCHMARK(f)->Apply(brief_iterations<N>)`: in a brief run, N iterations.
template <int N>
void brief_iterations(benchmark::internal::Benchmark* b) {
  bench_run::asked_iterations().emplace_back(b, N);
}

// The console table (coloured on a terminal only), keeping the runs that
// failed their checks.
class CheckedReporter : public benchmark::ConsoleReporter {
 public:
  CheckedReporter() : ConsoleReporter(::isatty(1) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.error_occurred) failed_.push_back(r.benchmark_name() + ": " + r.error_message);
  }
  // The failures named on the error output; 1 when there were any.
  int status() const {
    for (const std::string& f : failed_) std::fprintf(stderr, "FAILED %s\n", f.c_str());
    return failed_.empty() ? 0 : 1;
  }

 private:
  std::vector<std::string> failed_;
};

// Reads the command line (`--brief` taken out); false, with the reason
// printed, when an argument is not known.
inline bool init_benchmarks(int* argc, char** argv) {
  bench_run::brief_flag() = brief_run_asked(*argc, argv);
  if (brief_run()) {
    // In place of `--brief`: the least time, so one iteration a benchmark
    // unless it asks for more.
    static char one_iteration[] = "--benchmark_min_time=0";
    int n = 0;
    for (int i = 0; i < *argc; ++i)
      if (std::strcmp(argv[i], "--brief") != 0) argv[n++] = argv[i];
    argv[n++] = one_iteration;
    *argc = n;
    for (const auto& [b, iterations] : bench_run::asked_iterations()) b->Iterations(iterations);
  }
  benchmark::Initialize(argc, argv);
  return !benchmark::ReportUnrecognizedArguments(*argc, argv);
}

// The whole of a plain benchmark program's main.
inline int run_benchmarks(int argc, char** argv) {
  if (!init_benchmarks(&argc, argv)) return 1;
  CheckedReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.status();
}
