// The sound device and its buffers: a small mixer of our own over SDL's
// audio device (the real window), or a silent device that mixes into an
// optional capture as the virtual clock moves (the headless backend).
//
// The device plays at 22050 Hz, 16-bit stereo. Buffers hold PCM sound
// (8-bit unsigned or 16-bit signed, mono or stereo, 100 to 200000 Hz) and
// play once or in a loop, with a volume, a pan and a frequency of their own.
// Volumes and pans are hundredths of a decibel: volume -10000 (silent) to 0
// (full); pan -10000 (left only) to 10000 (right only), a positive pan lowering
// the left channel by pan / 100 dB, a negative one the right.
//
// Settings: KSN_AUDIO=none opens no device; KSN_AUDIO_CAPTURE=FILE (headless)
// keeps what the device plays and writes it as a WAVE file at exit (the first
// five minutes).
//
// One mutex guards every buffer; the mixer takes only that one. Callers may
// hold locks of their own around these calls, never the other way round.
#pragma once
#include <cstdint>
#include <vector>

namespace plat {

constexpr std::uint32_t AUDIO_RATE = 22050;  // frames a second of the device

struct WaveFormat {
  std::uint16_t format_tag = 1;  // 1: PCM
  std::uint16_t channels = 0;
  std::uint32_t samples_per_sec = 0;
  std::uint32_t avg_bytes_per_sec = 0;
  std::uint16_t block_align = 0;
  std::uint16_t bits_per_sample = 0;
};

// ---- device ----
// False with KSN_AUDIO=none, without an audio driver, or by an injected
// fault; true at once when it is open already.
bool audio_open();
void audio_close();  // releases every buffer
bool audio_is_open();
struct AudioCaps {
  bool primary_16bit = false;
  bool primary_stereo = false;
};
bool audio_caps(AudioCaps* out);
// The device's own format (22050 Hz, 16-bit, stereo) is the only one taken.
bool audio_set_primary_format(const WaveFormat& format);

// ---- buffers ----
using AudioBuffer = std::uint32_t;  // 0: none; a released handle is never valid again
constexpr std::uint32_t AUDIO_MIN_BYTES = 4;
constexpr std::uint32_t AUDIO_MAX_BYTES = 0x0FFFFFFF;
constexpr std::uint32_t AUDIO_MIN_RATE = 100;
constexpr std::uint32_t AUDIO_MAX_RATE = 200000;

// A silent buffer (0x80 bytes in 8-bit formats), stopped at position 0;
// 0 when the format or the size is outside the bounds or the device is closed.
AudioBuffer audio_create_buffer(const WaveFormat& format, std::uint32_t bytes);
bool audio_release_buffer(AudioBuffer b);

enum class AudioLock { ok, lost, failed };
// Gives a copy of bytes [offset, offset + bytes) to write; audio_unlock puts
// it back in one step, so the mixer never sees half a write. One lock at a
// time per buffer. A lost buffer must be restored before it can be locked.
AudioLock audio_lock(AudioBuffer b, std::uint32_t offset, std::uint32_t bytes, std::uint8_t** data);
bool audio_unlock(AudioBuffer b, const std::uint8_t* data);
bool audio_restore(AudioBuffer b);

// Plays from the current position, once (stopping at the end, back at 0) or
// in a loop; stop keeps the position.
bool audio_play(AudioBuffer b, bool loop);
bool audio_stop(AudioBuffer b);
enum : std::uint32_t { AUDIO_PLAYING = 1, AUDIO_LOST = 2, AUDIO_LOOPING = 4 };
bool audio_status(AudioBuffer b, std::uint32_t* status);
bool audio_position(AudioBuffer b, std::uint32_t* play_cursor);  // bytes from the start
bool audio_set_volume(AudioBuffer b, std::int32_t volume);       // false outside -10000..0
bool audio_set_pan(AudioBuffer b, std::int32_t pan);             // false outside -10000..10000
bool audio_set_frequency(AudioBuffer b, std::uint32_t hz);       // 0: the buffer's own rate

// ---- mixing ----
// Mixes the playing buffers into `frames` stereo frames (left, right) and
// moves them on; the caller holds no buffer lock. Used by both devices and
// by the benchmark.
void audio_mix(std::int16_t* out, std::size_t frames);

// ---- headless device ----
// Starts (clearing it) or stops keeping what the device plays.
void headless_audio_capture(bool on);
// What was kept: stereo frames, left then right.
std::vector<std::int16_t> headless_audio_captured();

// Closes the device and writes the KSN_AUDIO_CAPTURE file (platform shutdown).
void audio_shutdown();

}  // namespace plat
