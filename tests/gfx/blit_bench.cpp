// Speed of the frame and glyph blitters next to a plain copy of the same
// pixels. After the table, each whole-frame
// blitter is given as a multiple of the plain 800 x 600 frame copy measured
// in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/memory_blocks.h"
#include "bench_ratios.h"
#include "gfx/blitters.h"
#include "gfx/image_blit.h"
#include "gfx/text.h"
#include "gfx_fixture.h"

namespace {

// The frame benchmarks all draw this size, which fills the view exactly, so their times can be
// divided by the plain copy's without scaling for area.
constexpr int frame_w = 800, frame_h = 600;
// Must match the name of the function registered below: Google Benchmark names a run after its
// function, and main picks the baseline by this string.
const char* const plain_frame = "BM_PlainFrameCopy";

std::vector<std::uint8_t> strip(int w, int h) {
  std::vector<std::uint8_t> s(std::size_t(w * h));
  // Every seventh pixel is index 0, which blit_frame8 skips; the others stay within 10 to 209, so
  // byte 8 gives 18 and byte 200 gives 10.
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::uint8_t(i % 7 == 0 ? 0 : 10 + i % 200);
  return s;
}

// A 16-bit frame where about one pixel in three is the given key, spread
// without a pattern a branch predictor could learn.
std::vector<std::uint16_t> keyed_frame(std::uint16_t key) {
  std::vector<std::uint16_t> f(std::size_t(frame_w) * frame_h);
  // A fixed seed gives the same pixels in every run and for every blitter called with the same
  // key.
  std::uint32_t r = 12345;
  for (std::uint16_t& p : f) {
    r = r * 1103515245u + 12345u;
    // The mask shares no bits with 0x0421, so the sum carries nothing: bits 0, 5 and 10 are always
    // set and bit 15 is clear. Such a pixel can be neither 0 nor 0x3E0, so only the chosen third
    // is transparent.
    p = (r >> 16) % 3 == 0 ? key : std::uint16_t(0x0421 + ((r >> 8) & 0x3BDE));
  }
  return f;
}

// Fails the run when its blitter left the view's back buffer as it was.
void check_drew(benchmark::State& state, const FakeView& view, const std::vector<std::uint16_t>& before) {
  if (view.back == before) state.SkipWithError("the blitter drew nothing");
}

void BM_PlainCopy(benchmark::State& state) {
  const int n = int(state.range(0));
  FakeView view;
  std::vector<std::uint16_t> src(std::size_t(n * n), 0x1234);
  for (auto _ : state) {
    for (int r = 0; r < n; ++r)
      std::memcpy(back_buffer + std::ptrdiff_t(100 + r) * surface_pitch + 100, src.data() + r * n, std::size_t(n) * 2);
    // Makes the compiler treat the written pixels as read, so it cannot drop or merge the copies
    // of successive rounds.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_PlainFrameCopy(benchmark::State& state) {
  FakeView view;
  const std::vector<std::uint16_t> src = keyed_frame(0x3E0);
  for (auto _ : state) {
    for (int r = 0; r < frame_h; ++r)
      std::memcpy(back_buffer + std::ptrdiff_t(r) * surface_pitch, src.data() + std::ptrdiff_t(r) * frame_w,
                  std::size_t(frame_w) * 2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * frame_w * frame_h);
}

void BM_FrameDirectKeyed(benchmark::State& state) {
  FakeView view;
  // The copy of the back buffer has to be taken before the loop, as check_drew compares against it
  // afterwards.
  const std::vector<std::uint16_t> src = keyed_frame(0x3E0), before = view.back;
  for (auto _ : state) {
    blit_frame_direct_keyed(100, 0, 0, 0, frame_w, frame_h, src.data());
    benchmark::ClobberMemory();
  }
  check_drew(state, view, before);
  state.SetItemsProcessed(state.iterations() * frame_w * frame_h);
}

void BM_FrameDirect(benchmark::State& state) {
  FakeView view;
  // The key is 0 here because blit_frame_direct skips black, not 0x3E0.
  const std::vector<std::uint16_t> src = keyed_frame(0), before = view.back;
  for (auto _ : state) {
    blit_frame_direct(100, 0, 0, 0, frame_w, frame_h, frame_w, frame_h, src.data());
    benchmark::ClobberMemory();
  }
  check_drew(state, view, before);
  state.SetItemsProcessed(state.iterations() * frame_w * frame_h);
}

// The unscaled picture placement: bit 15 and 0x3E0 are transparent.
void BM_ImageRectKeyed(benchmark::State& state) {
  FakeView view;
  std::vector<std::uint16_t> src = keyed_frame(0x3E0);
  // Keyed pixels hit here become 0x83E0 and stay transparent, so about 1/3 + 2/3 x 1/5, or 7/15 of
  // the frame, is skipped.
  for (std::size_t i = 0; i < src.size(); i += 5) src[i] |= 0x8000;
  const plat::Rect target{0, 0, frame_w, frame_h};
  const plat::Rect place{0, 0, frame_w, frame_h};
  const std::vector<std::uint16_t> before = view.back;
  for (auto _ : state) {
    blit_image_rect(back_buffer, &target, nullptr, nullptr, place, src.data(), place, 0);
    benchmark::ClobberMemory();
  }
  check_drew(state, view, before);
  state.SetItemsProcessed(state.iterations() * frame_w * frame_h);
}

void BM_BlitFrame8(benchmark::State& state) {
  const int n = int(state.range(0));
  FakeView view;
  set_test_colours();
  const auto s = strip(n, n);
  const std::vector<std::uint16_t> before = view.back;
  for (auto _ : state) {
    // At 100, 100 even the largest size lies inside the view; a frame crossing an edge would not
    // be drawn at all.
    blit_frame8(100, 0, 100, 100, n, n, s.data());
    benchmark::ClobberMemory();
  }
  check_drew(state, view, before);
  state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_Glyphs(benchmark::State& state) {
  FakeView view;
  set_test_colours();
  std::vector<std::uint8_t> sheet(65280, 0);
  for (std::size_t i = 0; i < sheet.size(); i += 3) sheet[i] = 200;
  font16_glyphs = sheet.data();
  const std::vector<std::uint16_t> before = view.back;
  for (auto _ : state) {
    draw_text(100, "Le personnage que vous incarniez est mort au champ d'honneur.", 10, 10, 0);
    benchmark::ClobberMemory();
  }
  // The sheet is local, so the global pointer must be cleared before it goes out of scope.
  font16_glyphs = nullptr;
  check_drew(state, view, before);
}

BENCHMARK(BM_PlainCopy)->Arg(25)->Arg(100);
BENCHMARK(BM_PlainFrameCopy);
BENCHMARK(BM_FrameDirectKeyed);
BENCHMARK(BM_FrameDirect);
BENCHMARK(BM_ImageRectKeyed);
// The same sizes as BM_PlainCopy, so the two can be compared by pixels per second.
BENCHMARK(BM_BlitFrame8)->Arg(25)->Arg(100);
BENCHMARK(BM_Glyphs);

}  // namespace

int main(int argc, char** argv) {
  if (!init_benchmarks(&argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Needs the finished runs, so it comes after RunSpecifiedBenchmarks has passed them to the
  // reporter.
  reporter.print_ratios("Whole 800 x 600 frames, as a multiple of the plain frame copy:", plain_frame,
                        {"BM_FrameDirectKeyed", "BM_FrameDirect", "BM_ImageRectKeyed"});
  benchmark::Shutdown();
  return reporter.status();
}
