// Internal state of the sound device: the buffer table under its one mutex,
// shared by audio_buffers.cpp, audio_mixer.cpp and audio_device.cpp.
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>
#include "platform/audio.h"

namespace plat::audio {

struct Buffer {
  WaveFormat format;                  // as checked at creation: block alignment computed
  std::uint32_t frames = 0;           // whole frames in bytes
  std::vector<std::uint8_t> bytes;    // what the mixer plays
  std::vector<std::uint8_t> staging;  // the copy handed out by a lock
  bool locked = false;
  std::uint32_t lock_offset = 0;
  bool lost = false;
  bool playing = false;
  bool looping = false;
  std::uint64_t position = 0;   // frames, 32.32 fixed point
  std::uint32_t frequency = 0;  // 0: the format's rate
  std::int32_t volume = 0;
  std::int32_t pan = 0;
  float gain_left = 1.0f;
  float gain_right = 1.0f;
};

extern std::mutex g_mutex;  // guards everything below and the device state
extern std::map<AudioBuffer, Buffer> g_buffers;

// Lets every buffer go (the device closes), g_mutex held.
void release_all_locked();

// Device side (audio_device.cpp), g_mutex held.
bool device_open_locked();
// The headless device mixes up to the clock's present time first, so that
// what a caller reads or changes takes effect at that time.
void catch_up_locked();

// Mixer (audio_mixer.cpp), g_mutex held.
void set_gains(Buffer& b);
void mix_locked(std::int16_t* out, std::size_t frames);

}  // namespace plat::audio
