// The sound device. With the real window it is SDL's audio device in
// callback mode (22050 Hz, 16-bit stereo; SDL converts for the hardware).
// Headless, it is a silent device driven by the virtual clock: exactly
// ms x 22050 / 1000 frames are mixed for ms of clock time since it opened,
// into the capture when one is kept.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/audio_internal.h"
#include "platform/faults.h"
#include "platform/wm_internal.h"

namespace plat {
namespace audio {
namespace {

// Opens, drives and closes the one output device, and records what the headless one plays. With
// SDL, its callback pulls frames from the mixer; headless, render_locked pushes them whenever a
// call catches up with the clock. The device state, the capture and the buffer table share
// g_mutex, which is released before SDL calls that may wait for the callback. A capture meant for
// a file outlives audio_close and is written by audio_shutdown.
enum class Device { none, sdl, headless };
Device g_device = Device::none;
SDL_AudioDeviceID g_sdl_device = 0;

// Headless clock: milliseconds since the device opened, and frames mixed.
std::uint32_t g_last_ms = 0;
std::uint64_t g_elapsed_ms = 0;
std::uint64_t g_frames_done = 0;

bool g_capturing = false;
bool g_capture_to_file = false;  // KSN_AUDIO_CAPTURE
std::vector<std::int16_t> g_audio_capture;
// Counted in samples, not frames, hence the factor 2 for the channels.
constexpr std::size_t kCaptureCap = std::size_t(AUDIO_RATE) * 300 * 2;  // five minutes of stereo

void render_locked(std::uint32_t now) {
  // The signed difference stays right when the 32-bit tick count wraps. A time equal to or before
  // the last one mixes nothing.
  const std::int32_t d = std::int32_t(now - g_last_ms);
  if (d <= 0) return;
  g_last_ms = now;
  g_elapsed_ms += std::uint64_t(d);
  // Reckoned from the total time, so rounding never adds up: at 22050 Hz, 10 ms give 220 frames
  // and 20 ms give 441, so the second step mixes 221.
  const std::uint64_t target = g_elapsed_ms * AUDIO_RATE / 1000;
  std::int16_t chunk[2 * 1024];
  while (g_frames_done < target) {
    const std::size_t n = std::size_t(std::min<std::uint64_t>(1024, target - g_frames_done));
    // Mixing goes on even with no capture or a full one, because it is what moves the buffers'
    // positions and ends them.
    mix_locked(chunk, n);
    g_frames_done += n;
    if (g_capturing && g_audio_capture.size() < kCaptureCap)
      g_audio_capture.insert(g_audio_capture.end(), chunk,
                             chunk + std::min(2 * n, kCaptureCap - g_audio_capture.size()));
  }
}

void sdl_callback(void*, Uint8* stream, int len) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // len is in bytes and a stereo 16-bit frame takes 4, so 2048 bytes ask for 512 frames.
  mix_locked(reinterpret_cast<std::int16_t*>(stream), std::size_t(len) / 4);
}

bool open_sdl_locked() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = int(AUDIO_RATE);
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = sdl_callback;
  SDL_AudioSpec have{};
  // The last 0 allows no change of format, so the callback can count on the one asked for. SDL
  // opens the device paused; audio_open starts it.
  g_sdl_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (g_sdl_device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// Writes the low byte first whatever the host's byte order, as WAV files need.
void put16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {char(v & 0xFF), char(v >> 8)};
  f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
  put16(f, std::uint16_t(v & 0xFFFF));
  put16(f, std::uint16_t(v >> 16));
}

void write_capture_file(const std::string& path, const std::vector<std::int16_t>& samples) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    std::fprintf(stderr, "KSN_AUDIO_CAPTURE: %s cannot be written\n", path.c_str());
    return;
  }
  const std::uint32_t data = std::uint32_t(samples.size() * 2);
  f.write("RIFF", 4);
  // The size of all that follows this field: 36 bytes of header and the samples. 100 frames are
  // 400 bytes of data, so 436 is written.
  put32(f, 36 + data);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);
  put16(f, 2);
  put32(f, AUDIO_RATE);
  put32(f, AUDIO_RATE * 4);
  put16(f, 4);
  put16(f, 16);
  f.write("data", 4);
  put32(f, data);
  for (std::int16_t s : samples) put16(f, std::uint16_t(s));
}

}  // namespace

bool device_open_locked() { return g_device != Device::none; }

// Does nothing for SDL, whose callback does the mixing in its own time.
void catch_up_locked() {
  if (g_device == Device::headless) render_locked(tick_count());
}

}  // namespace audio

using namespace audio;

namespace wm {
// Mixes up to the time passed in, which need not be the clock's present reading.
void audio_render_to(std::uint32_t now) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_device == Device::headless) render_locked(now);
}
}  // namespace wm

bool audio_open() {
  SDL_AudioDeviceID start = 0;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_device != Device::none) return true;
    if (const char* a = std::getenv("KSN_AUDIO"); a && std::strcmp(a, "none") == 0) return false;
    if (fault_hit(Fault::audio_open)) return false;
    if (wm::headless()) {
      g_device = Device::headless;
      g_last_ms = tick_count();
      g_elapsed_ms = 0;
      g_frames_done = 0;
      // The flag stays set over a close and reopen, so a later open adds to the same recording
      // instead of clearing it.
      if (const char* c = std::getenv("KSN_AUDIO_CAPTURE"); c && *c && !g_capture_to_file) {
        g_capture_to_file = true;
        g_capturing = true;
        g_audio_capture.clear();
      }
      return true;
    }
    if (!open_sdl_locked()) return false;
    g_device = Device::sdl;
    start = g_sdl_device;
  }
  // Started only after the mutex is released, since the callback this sets going takes it too.
  SDL_PauseAudioDevice(start, 0);
  return true;
}

void audio_close() {
  SDL_AudioDeviceID stop = 0;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The time since the last catch-up is mixed while the buffers still exist; release_all_locked
    // then drops them.
    if (g_device == Device::headless) render_locked(tick_count());
    if (g_device == Device::sdl) stop = g_sdl_device;
    g_sdl_device = 0;
    g_device = Device::none;
    release_all_locked();
  }
  // SDL waits for a running callback, which takes the mutex: not held here.
  if (stop != 0) {
    SDL_CloseAudioDevice(stop);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool audio_is_open() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_device != Device::none;
}

bool audio_caps(AudioCaps* out) {
  if (!out || !audio_is_open()) return false;
  out->primary_16bit = true;
  out->primary_stereo = true;
  return true;
}

// Changes nothing: it only tells whether the format is the one the device already mixes in.
bool audio_set_primary_format(const WaveFormat& f) {
  return audio_is_open() && f.format_tag == 1 && f.channels == 2 && f.bits_per_sample == 16 &&
         f.samples_per_sec == AUDIO_RATE;
}

void headless_audio_capture(bool on) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Frames due before the switch are handled under the old setting. Turning capture off keeps what
  // was recorded; turning it on starts empty.
  catch_up_locked();
  g_capturing = on;
  if (on) g_audio_capture.clear();
}

std::vector<std::int16_t> headless_audio_captured() {
  std::lock_guard<std::mutex> lock(g_mutex);
  catch_up_locked();
  return g_audio_capture;
}

void audio_shutdown() {
  // Closing first lets the last headless frames reach the capture before it is taken.
  audio_close();
  std::vector<std::int16_t> kept;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_capture_to_file) return;
    g_capture_to_file = false;
    g_capturing = false;
    // Swapping takes the samples without a copy, and the file is then written with the mutex free.
    kept.swap(g_audio_capture);
  }
  if (const char* c = std::getenv("KSN_AUDIO_CAPTURE"); c && *c) write_capture_file(c, kept);
}

}  // namespace plat
