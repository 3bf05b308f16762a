// Speed of the frame and glyph blitters next to a plain copy of the same
// pixels (run by hand, not a test).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "gfx/blitters.h"
#include "gfx/text.h"
#include "app/memory_blocks.h"
#include "gfx_fixture.h"

namespace {

std::vector<std::uint8_t> strip(int w, int h) {
  std::vector<std::uint8_t> s(std::size_t(w * h));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::uint8_t(i % 7 == 0 ? 0 : 10 + i % 200);
  return s;
}

void BM_PlainCopy(benchmark::State& state) {
  const int n = int(state.range(0));
  FakeView view;
  std::vector<std::uint16_t> src(std::size_t(n * n), 0x1234);
  for (auto _ : state) {
    for (int r = 0; r < n; ++r)
      std::memcpy(back_buffer + std::ptrdiff_t(100 + r) * surface_pitch + 100, src.data() + r * n, std::size_t(n) * 2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_BlitFrame8(benchmark::State& state) {
  const int n = int(state.range(0));
  FakeView view;
  set_test_colours();
  const auto s = strip(n, n);
  for (auto _ : state) {
    blit_frame8(100, 0, 100, 100, n, n, s.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n * n);
}

void BM_Glyphs(benchmark::State& state) {
  FakeView view;
  set_test_colours();
  std::vector<std::uint8_t> sheet(65280, 0);
  for (std::size_t i = 0; i < sheet.size(); i += 3) sheet[i] = 200;
  font16_glyphs = sheet.data();
  for (auto _ : state) {
    draw_text(100, "Le personnage que vous incarniez est mort au champ d'honneur.", 10, 10, 0);
    benchmark::ClobberMemory();
  }
  font16_glyphs = nullptr;
}

BENCHMARK(BM_PlainCopy)->Arg(25)->Arg(100);
BENCHMARK(BM_BlitFrame8)->Arg(25)->Arg(100);
BENCHMARK(BM_Glyphs);

}  // namespace

BENCHMARK_MAIN();
