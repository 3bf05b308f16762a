// The cost of one movie frame: a frame of the Cinepak movie decoded,
// converted and stretched to an 800 x 600 view, next to a plain copy of an
// 800 x 600 frame measured in the same run (goal: 30 times the copy or less).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_ratios.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/media.h"
#include "temp_folder.h"
#include "tools/media/movies.h"

namespace {

constexpr int view_w = 800, view_h = 600;

void BM_PlainFrameCopy(benchmark::State& state) {
  std::vector<std::uint16_t> from(view_w * view_h, 0x1234), to(view_w * view_h);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 2);
    benchmark::ClobberMemory();
  }
}

void BM_MovieFrame(benchmark::State& state) {
  TempFolder folder;
  if (!gen::write_movie(folder.path(), "bear.avi") || !plat::set_current_folder(folder.path())) {
    state.SkipWithError("no movie");
    return;
  }
  std::vector<std::uint16_t> view(view_w * view_h);
  std::string why;
  plat::Media* m = plat::media_open("avi\\bear.avi", &why);
  if (m == nullptr) {
    state.SkipWithError("the movie does not open");
    return;
  }
  std::int64_t k = 0;
  bool shown = true;
  for (auto _ : state) {
    if (plat::media_decode_to(m, k) < k) {  // the movie ended: again from its start
      state.PauseTiming();
      plat::media_close(m);
      m = plat::media_open("avi\\bear.avi", &why);
      k = 0;
      state.ResumeTiming();
      plat::media_decode_to(m, k);
    }
    shown &= plat::media_picture_555(m, view_w, view_h, view.data(), view_w);
    benchmark::ClobberMemory();
    ++k;
  }
  plat::media_close(m);
  if (!shown) state.SkipWithError("a frame was not converted");
}

BENCHMARK(BM_PlainFrameCopy);
BENCHMARK(BM_MovieFrame);

}  // namespace

int main(int argc, char** argv) {
  plat::headless_reset();
  if (!init_benchmarks(&argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios("One movie frame in the 800 x 600 view, as a multiple of the plain frame copy:",
                        "BM_PlainFrameCopy", {"BM_MovieFrame"});
  benchmark::Shutdown();
  return reporter.status();
}
