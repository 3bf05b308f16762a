// Speed of the renderer's hot paths: 25 x 25 cell copies, whole-view copies
// and the 2x zoom stretch.
#include <benchmark/benchmark.h>

#include "bench_run.h"
#include "platform/gdi.h"
#include "platform/gdi_internal.h"
#include "platform/surface.h"

using namespace plat;

namespace {

struct Buffer {
  Hdc dc = nullptr;
  Hbitmap bmp = nullptr;
  Hgdiobj old = nullptr;
  Buffer(int w, int h, int bits) {
    BitmapInfo info;
    info.width = w;
    info.height = -h;
    info.bit_count = std::uint16_t(bits);
    for (int i = 0; i < 256; ++i) info.colours[i] = RgbQuad{std::uint8_t(i), std::uint8_t(255 - i), 7, 0};
    dc = create_compatible_dc(nullptr);
    bmp = create_dib_section(dc, info, nullptr);
    old = select_object(dc, bmp);
  }
  ~Buffer() {
    select_object(dc, old);
    delete_object(bmp);
    delete_dc(dc);
  }
};

// Each run's copies all made: a refused one (a section or a context the
// layer could not make) copies nothing.
void check_copied(benchmark::State& state, bool all_made) {
  if (!all_made) state.SkipWithError("a copy was refused");
}

void BM_CellCopy(benchmark::State& state) {
  gdi_init(false);
  Buffer back(808, 608, 16), front(808, 608, 16);
  int i = 0;
  bool made = true;
  for (auto _ : state) {
    int x = (i * 25) % 775, y = ((i / 31) * 25) % 575;
    made &= bit_blt(front.dc, x, y, 25, 25, back.dc, x, y, ROP_SRCCOPY);
    ++i;
  }
  check_copied(state, made);
}
BENCHMARK(BM_CellCopy);

void BM_ScrollOntoItself(benchmark::State& state) {
  gdi_init(false);
  Buffer view(808, 608, 16);
  bool made = true;
  for (auto _ : state) made &= bit_blt(view.dc, 25, 0, 737, 566, view.dc, 0, 0, ROP_SRCCOPY);
  check_copied(state, made);
}
BENCHMARK(BM_ScrollOntoItself);

void BM_Zoom2x(benchmark::State& state) {
  gdi_init(false);
  Buffer back(808, 608, 16), front(808, 608, 16);
  bool made = true;
  for (auto _ : state) made &= stretch_blt(front.dc, 0, 0, 762, 566, back.dc, 0, 0, 381, 283, ROP_SRCCOPY);
  check_copied(state, made);
}
BENCHMARK(BM_Zoom2x);

void BM_EightBitToHighColour(benchmark::State& state) {
  gdi_init(false);
  Buffer back(808, 608, 8), front(808, 608, 16);
  bool made = true;
  for (auto _ : state) made &= bit_blt(front.dc, 0, 0, 800, 600, back.dc, 0, 0, ROP_SRCCOPY);
  check_copied(state, made);
}
BENCHMARK(BM_EightBitToHighColour);

Surface g_display;
Surface* display_image(Hwnd) { return &g_display; }
void display_changed(Hwnd, const Rect&) {}

// Whole-view copies to the palette display from an 8-bit section whose
// colour table differs from the hardware palette (the cached translation)
// and from a 16-bit section (the cached 5-5-5 map).
void BM_ToPaletteDisplay(benchmark::State& state) {
  gdi_init(true);
  Buffer back(808, 608, int(state.range(0)));
  g_display.resize(800, 600, 8);
  Hdc dc = gdi_image_dc(nullptr, &display_image, &display_changed);
  bool made = true;
  for (auto _ : state) made &= bit_blt(dc, 0, 0, 800, 600, back.dc, 0, 0, ROP_SRCCOPY);
  check_copied(state, made);
  gdi_release_window_dc(dc);
}
BENCHMARK(BM_ToPaletteDisplay)->Arg(8)->Arg(16);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
