// The mixer: every playing buffer, converted to the device's rate (linear
// between neighbouring frames), scaled by its channel gains, summed, rounded
// to the nearest and clipped to 16 bits.
#include <cmath>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/audio_internal.h"
#include "platform/no_coverage.h"

namespace plat {
namespace audio {
namespace {

constexpr std::uint64_t kOne = std::uint64_t(1) << 32;

// A channel lowered by 100 dB or more in all is silent, not merely quiet.
float gain_of(std::int32_t hundredths_db) {
  if (hundredths_db <= -10000) return 0.0f;
  return float(std::pow(10.0, double(hundredths_db) / 2000.0));
}

struct Frame {
  float left, right;
};

// One frame of the buffer: 8-bit (offset by 128) or 16-bit, mono taken as
// both sides. What it is made of is decided once a call, not once a frame.
template <bool Eight, bool Stereo>
KSN_NO_COVERAGE_HELPER Frame frame_at(const Buffer& b, std::uint32_t i) {
  const std::uint8_t* p = b.bytes.data() + std::size_t(i) * b.format.block_align;
  if constexpr (Eight) {
    float l = float((int(p[0]) - 128) * 256);
    float r = Stereo ? float((int(p[1]) - 128) * 256) : l;
    return {l, r};
  } else {
    auto s16 = [](const std::uint8_t* q) { return float(std::int16_t(std::uint16_t(q[0] | (q[1] << 8)))); };
    float l = s16(p);
    float r = Stereo ? s16(p + 2) : l;
    return {l, r};
  }
}

// The frames' steps, one device frame at a time: the fuzz build does not
// trace each frame (a tenth of a second is two thousand of them). True when
// a buffer that does not loop reached its end.
template <bool Eight, bool Stereo>
KSN_NO_COVERAGE bool mix_frames(Buffer& b, float* acc, std::size_t frames, std::uint64_t step, std::uint64_t end,
                                bool audible) {
  for (std::size_t n = 0; n < frames; ++n) {
    if (audible) {
      const std::uint32_t i = std::uint32_t(b.position >> 32);
      Frame f = frame_at<Eight, Stereo>(b, i);
      const std::uint32_t frac = std::uint32_t(b.position & 0xFFFFFFFFu);
      if (frac != 0) {
        const std::uint32_t j = i + 1 < b.frames ? i + 1 : (b.looping ? 0 : i);
        const Frame g = frame_at<Eight, Stereo>(b, j);
        const float t = float(double(frac) / double(kOne));
        f.left += (g.left - f.left) * t;
        f.right += (g.right - f.right) * t;
      }
      acc[2 * n] += f.left * b.gain_left;
      acc[2 * n + 1] += f.right * b.gain_right;
    }
    b.position += step;
    if (b.position >= end) {
      if (!b.looping) return true;
      b.position %= end;
    }
  }
  return false;
}

// Adds `frames` device frames of one buffer to acc (left, right pairs).
void mix_buffer(Buffer& b, float* acc, std::size_t frames) {
  if (b.frames == 0) {
    b.playing = false;
    return;
  }
  const std::uint32_t rate = b.frequency != 0 ? b.frequency : b.format.samples_per_sec;
  const std::uint64_t step = (std::uint64_t(rate) << 32) / AUDIO_RATE;
  const std::uint64_t end = std::uint64_t(b.frames) << 32;
  const bool audible = b.gain_left != 0.0f || b.gain_right != 0.0f;
  const bool stereo = b.format.channels == 2;
  bool ended = false;
  if (b.format.bits_per_sample == 8)
    ended = stereo ? mix_frames<true, true>(b, acc, frames, step, end, audible)
                   : mix_frames<true, false>(b, acc, frames, step, end, audible);
  else
    ended = stereo ? mix_frames<false, true>(b, acc, frames, step, end, audible)
                   : mix_frames<false, false>(b, acc, frames, step, end, audible);
  if (ended) {
    b.playing = false;
    b.position = 0;
  }
}

// To the nearest, halves to even, as lrint does in the default rounding
// mode: on x86-64 lrint is this one instruction, here without the call.
KSN_NO_COVERAGE_HELPER inline long nearest(float v) {
#if defined(__x86_64__)
  return long(_mm_cvtss_si64(_mm_set_ss(v)));
#else
  return std::lrint(v);
#endif
}

// The sums rounded to the nearest and clipped, sample by sample: the fuzz
// build does not trace each sample's clipping (a tenth of a second is
// some four thousand of them).
KSN_NO_COVERAGE void round_and_clip(const float* acc, std::int16_t* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    long v = nearest(acc[i]);
    out[i] = std::int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
  }
}

// The sums start from 0 for each call (all bits clear is 0.0f).
KSN_NO_COVERAGE void clear_sums(float* acc, std::size_t n) {
  if (n > 0) std::memset(acc, 0, n * sizeof(float));
}

}  // namespace

void set_gains(Buffer& b) {
  b.gain_left = gain_of(b.volume - (b.pan > 0 ? b.pan : 0));
  b.gain_right = gain_of(b.volume - (b.pan < 0 ? -b.pan : 0));
}

void mix_locked(std::int16_t* out, std::size_t frames) {
  static thread_local std::vector<float> acc;
  if (acc.size() < frames * 2) acc.resize(frames * 2);
  clear_sums(acc.data(), frames * 2);
  for (auto& [id, b] : g_buffers)
    if (b.playing) mix_buffer(b, acc.data(), frames);
  round_and_clip(acc.data(), out, frames * 2);
}

}  // namespace audio

void audio_mix(std::int16_t* out, std::size_t frames) {
  std::lock_guard<std::mutex> lock(audio::g_mutex);
  audio::mix_locked(out, frames);
}

}  // namespace plat
