// The mixer's cost: 10 ms of 16 voices of mixed formats, rates, volumes and
// pans (compare with the 10 ms it stands for), and one refill pass over four
// streams.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/folders.h"
#include "bench_run.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "temp_folder.h"
#include "sound/sound_engine.h"
#include "tools/media/wave.h"

namespace {

void BM_Mix16VoicesFor10ms(benchmark::State& state) {
  plat::headless_reset();
  plat::audio_open();
  for (int i = 0; i < 16; ++i) {
    gen::WaveRecipe s;
    s.bits = i % 3 == 0 ? 8 : 16;
    s.channels = std::uint16_t(1 + i % 2);
    s.rate = std::uint32_t(i % 4 == 0 ? 11025 : i % 4 == 1 ? 22050 : i % 4 == 2 ? 44100 : 16000);
    s.frames = s.rate;
    s.content = gen::WaveContent::noise;
    s.value = 8000;
    s.seed = std::uint32_t(i + 1);
    const std::vector<std::uint8_t> bytes = gen::wave_samples(s);
    plat::WaveFormat f;
    f.channels = s.channels;
    f.bits_per_sample = s.bits;
    f.samples_per_sec = s.rate;
    const plat::AudioBuffer b = plat::audio_create_buffer(f, std::uint32_t(bytes.size()));
    std::uint8_t* p = nullptr;
    plat::audio_lock(b, 0, std::uint32_t(bytes.size()), &p);
    std::copy(bytes.begin(), bytes.end(), p);
    plat::audio_unlock(b, p);
    plat::audio_set_volume(b, -200 * i);
    plat::audio_set_pan(b, (i % 5 - 2) * 2000);
    plat::audio_play(b, true);
  }
  std::vector<std::int16_t> out(2 * 220);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    plat::audio_mix(out.data(), 220);
    benchmark::DoNotOptimize(out.data());
  }
  if (std::all_of(out.begin(), out.end(), [](std::int16_t v) { return v == 0; }))
    state.SkipWithError("the mix of 16 playing voices is silent");
  // Time per pass over the 10 ms it mixes, in per cent.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["percent_of_10ms"] = seconds / double(state.iterations()) / 0.010 * 100.0;
  plat::audio_close();
}
BENCHMARK(BM_Mix16VoicesFor10ms);

void BM_RefillPassOverFourStreams(benchmark::State& state) {
  plat::headless_reset();
  TempFolder folder;
  gen::WaveRecipe s;
  s.channels = 2;
  s.frames = 22050 * 30;
  s.content = gen::WaveContent::tone;
  s.value = 8000;
  folder.write("long.wav", gen::wave_file(s));
  plat::set_current_folder(folder.path());
  install_folder.clear();
  sound_started = 0;
  init_sound();
  define_sound_group({600, 0, 0, 1, 0});
  int slots[4];
  for (int i = 0; i < 4; ++i) {
    play_sound("long.wav", 600 + i, 600, PLAY_STREAMED | PLAY_LOOP | PLAY_NEW_VOICE);
    slots[i] = 0;
    for (int k = 1; k < SOUND_VOICE_SLOTS; ++k)
      if (sound_voices[std::size_t(k)].key == 600 + i) slots[i] = k;
  }
  for (auto _ : state) {
    // The clock stands still at cursor 0: the second half is due in every stream.
    for (int slot : slots) sound_voices[std::size_t(slot)].next_half = 0;
    refill_streams();
  }
  // Each pass refilled every stream: the half it filled is behind it.
  for (int slot : slots)
    if (slot == 0 || sound_voices[std::size_t(slot)].next_half != 1) state.SkipWithError("a stream was not refilled");
  shutdown_sound();
  sound_started = 0;
}
BENCHMARK(BM_RefillPassOverFourStreams)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
