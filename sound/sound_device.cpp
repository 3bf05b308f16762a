// Starting and ending the engine: the device, the system and game groups,
// the preloaded shots, the streaming pass every second, and a shutdown after
// which no engine code runs.
#include <string>

#include "platform/window.h"
#include "sound/effect_paths.h"
#include "sound/sound_internal.h"
#include "world/settings.h"

std::uint8_t sound_started = 0;
std::uint8_t sound_device_ready = 0;
std::uint8_t sound_shutting_down = 0;
unsigned stream_thread_handle = 0;

namespace {

constexpr unsigned STREAM_PASS_MS = 1000;

void sound_stream_thread(unsigned, void*) { refill_streams(); }

}  // namespace

int sound_available() {
  sound_guard guard(sound_lock);
  return sound_device_ready;
}

int init_direct_sound() {
  sound_guard guard(sound_lock);
  if (sound_device_ready != 0 && plat::audio_is_open()) return 1;
  sound_device_ready = 0;  // a device the platform closed is opened again
  int result = 0;
  if (plat::audio_open()) {
    sound_device_ready = 1;
    plat::AudioCaps caps;
    plat::WaveFormat primary;
    primary.format_tag = 1;
    primary.channels = 2;
    primary.samples_per_sec = plat::AUDIO_RATE;
    primary.bits_per_sample = 16;
    if (plat::audio_caps(&caps)) {
      primary.bits_per_sample = caps.primary_16bit ? 16 : 8;
      primary.channels = caps.primary_stereo ? 2 : 1;
    }
    primary.block_align = std::uint16_t(primary.channels * primary.bits_per_sample / 8);
    primary.avg_bytes_per_sec = plat::AUDIO_RATE * primary.block_align;
    plat::audio_set_primary_format(primary);  // the device converts otherwise
    define_system_groups();
    result = 1;
  }
  // One streaming thread, also without a device and however often a start
  // is tried again.
  if (stream_thread_handle == 0 && sound_shutting_down == 0)
    stream_thread_handle = plat::start_periodic_timer(STREAM_PASS_MS, sound_stream_thread, nullptr);
  return result;
}

void init_sound() {
  if (sound_started != 0) return;
  if (init_direct_sound() == 0) return;
  sound_started = 1;
  static constexpr std::array<sound_group, 10> game_groups{{
      {MUSIC_KEY, 0, 0, 1, 0},
      {SPEECH_GROUP, 0, -5000, 1, 0},
      {INTERFACE_GROUP, 0, -5000, 1, 0},
      {FOOTSTEP_GROUP, -1000, 5000, 1, 0},
      {AMBIENCE_GROUP, -1000, 5000, 1, 0},
      {EFFECTS_GROUP, 0, 5000, 1, 0},
      {ECHO_GROUP_1, -990, 0, 1, 0},
      {ECHO_GROUP_2, -1480, 5000, 1, 0},
      {ECHO_GROUP_3, -2290, 10000, 1, 0},
      {MUSKET_GROUP, 0, 5000, 1, 0},
  }};
  for (const sound_group& g : game_groups) define_sound_group(g);
  const sound_group musket{MUSKET_GROUP, 0, 5000, 1, 0};
  preload_sound(effect_path("FX_MUSK1.WAV").c_str(), 79, MUSKET_GROUP);
  define_sound_group(musket);
  preload_sound(effect_path("FX_MUSK2.WAV").c_str(), 89, MUSKET_GROUP);
  define_sound_group(musket);
  preload_sound(effect_path("FX_MUSK3.WAV").c_str(), 99, MUSKET_GROUP);
  define_sound_group({CANNON_GROUP, 0, 5000, 1, 0});
  preload_sound(effect_path("FX_CANN.WAV").c_str(), 69, CANNON_GROUP);
  define_sound_group({EXPLOSION_GROUP, 0, 5000, 1, 0});
  preload_sound(effect_path("FX_EXPL1.WAV").c_str(), 59, EXPLOSION_GROUP);
  apply_volume_setting(music_volume, MUSIC_KEY);
  apply_volume_setting(speech_volume, SPEECH_GROUP);
  apply_volume_setting(effects_volume, EFFECTS_GROUP);
}

// The timers are stopped first, outside the lock, and waited for; then the
// voices, preloads, delays, chains and callbacks not yet run are dropped;
// the device closes last.
int shutdown_sound() {
  unsigned fade = 0, stream = 0;
  {
    sound_guard guard(sound_lock);
    sound_shutting_down = 1;
    fade = fade_timer_handle;
    stream = stream_thread_handle;
    fade_timer_handle = 0;
    stream_thread_handle = 0;
  }
  if (fade != 0) plat::stop_periodic_timer(fade);
  if (stream != 0) plat::stop_periodic_timer(stream);
  sound_guard guard(sound_lock);
  drop_sound_callbacks();
  for (int slot = 1; slot < SOUND_VOICE_SLOTS; ++slot) free_voice(slot);
  release_preloaded_voices();
  if (sound_device_ready != 0) plat::audio_close();
  sound_device_ready = 0;
  sound_shutting_down = 0;
  return 1;
}
