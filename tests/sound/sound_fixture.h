// Shared set-up of the sound tests: a fresh headless layer with its silent
// device, a temporary game folder made current for the wave files the tests
// write, the engine started with the generated effects, and helpers to move
// the virtual clock, run the GUI thread's loop and read the capture.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/folders.h"
#include "platform/audio.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "platform/wm_internal.h"
#include "temp_folder.h"
#include "sound/sound_engine.h"
#include "tools/media/wave.h"
#include "world/settings.h"

namespace sound_test {

using sound_guard = std::lock_guard<std::recursive_mutex>;

// A test group of full volume and centre pan: what is captured is the file.
constexpr std::int32_t TEST_GROUP = 500;

inline gen::WaveRecipe constant_wave(std::uint32_t ms, std::int32_t value, std::uint16_t bits = 16,
                                     std::uint16_t channels = 1, std::uint32_t rate = 22050) {
  gen::WaveRecipe s;
  s.bits = bits;
  s.channels = channels;
  s.rate = rate;
  s.frames = std::uint32_t(std::uint64_t(rate) * ms / 1000);
  s.content = gen::WaveContent::constant;
  s.value = value;
  return s;
}

inline gen::WaveRecipe ramp_wave(std::uint32_t ms) {
  gen::WaveRecipe s;
  s.frames = 22050 * ms / 1000;
  s.content = gen::WaveContent::ramp;
  return s;
}

// Left channel of the capture.
inline std::vector<std::int16_t> left_channel() {
  std::vector<std::int16_t> all = plat::headless_audio_captured();
  std::vector<std::int16_t> left(all.size() / 2);
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = all[2 * i];
  return left;
}

// Frame index of a time since the capture started.
inline std::size_t frame_at_ms(std::uint32_t ms) { return std::size_t(std::uint64_t(ms) * 22050 / 1000); }

// The mixer's value of a full-scale sample at a volume.
inline int scaled(int sample, int volume) {
  return volume <= -10000 ? 0 : int(std::lround(sample * std::pow(10.0, volume / 2000.0)));
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless_reset();
    ASSERT_FALSE(folder.path().empty());
    game_folder = folder.path();
    install_folder.clear();
    ASSERT_TRUE(plat::set_current_folder(game_folder));
    ASSERT_TRUE(gen::write_sound(folder.path()));
    music_enabled = 1;
    music_volume = 5;
    speech_volume = 10;
    effects_volume = 10;
    sound_started = 0;
    sound_groups.fill(sound_group{});
    if (start_engine()) {
      init_sound();
      define_sound_group({TEST_GROUP, 0, 0, 1, 0});
    }
    plat::headless_audio_capture(true);
    gui_thread_calls = 0;
  }
  void TearDown() override {
    shutdown_sound();
    sound_started = 0;
    plat::fault_clear_all();
    plat::headless_reset();
  }
  virtual bool start_engine() const { return true; }

  void write(const std::string& rel, const gen::WaveRecipe& recipe) { folder.write(rel, gen::wave_file(recipe)); }
  void write_bytes(const std::string& rel, const std::vector<std::uint8_t>& bytes) { folder.write(rel, bytes); }

  // Runs the GUI thread's loop until nothing is left to do now.
  static void run_loop() {
    plat::Msg m;
    while (plat::peek_message(&m, nullptr, 0, 0, plat::PEEK_REMOVE)) plat::dispatch_message(&m);
  }
  // Moves the virtual clock, then lets the GUI thread run what was posted.
  static void advance(std::uint32_t ms) {
    plat::headless_advance(ms);
    run_loop();
  }
  static void ticks(int n) { advance(std::uint32_t(n) * 50); }

  static int voices_of_key(std::int32_t key, std::uint8_t state = 0xFF) {
    sound_guard guard(sound_lock);
    int n = 0;
    for (int i = 1; i < SOUND_VOICE_SLOTS; ++i) {
      const sound_voice& v = sound_voices[std::size_t(i)];
      if (v.state != VOICE_FREE && v.key == key && (state == 0xFF || v.state == state)) ++n;
    }
    return n;
  }
  static int slot_of_key(std::int32_t key) {
    sound_guard guard(sound_lock);
    for (int i = 1; i < SOUND_VOICE_SLOTS; ++i)
      if (sound_voices[std::size_t(i)].state != VOICE_FREE && sound_voices[std::size_t(i)].state != VOICE_PRELOADED &&
          sound_voices[std::size_t(i)].key == key)
        return i;
    return 0;
  }
  static sound_group group_of(std::int32_t key) {
    for (int i = 1; i < SOUND_GROUP_SLOTS; ++i)
      if (sound_groups[std::size_t(i)].in_use != 0 && sound_groups[std::size_t(i)].key == key)
        return sound_groups[std::size_t(i)];
    return sound_group{};
  }

  TempFolder folder;
  static inline int gui_thread_calls = 0;
};

}  // namespace sound_test
