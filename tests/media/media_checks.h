// Checks the movie tests share: colours near each other, and the tone and
// loudness of a stretch of captured sound.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Each channel of two 5-5-5 colours within 2 steps (the codecs' and the
// scaler's rounding).
inline bool near_555(std::uint16_t a, std::uint16_t b) {
  for (int shift : {0, 5, 10})
    if (std::abs(int((a >> shift) & 31) - int((b >> shift) & 31)) > 2) return false;
  return true;
}

// Frequency of the left channel of stereo frames [from, to) of a 22050 Hz
// capture, by its rising zero crossings.
inline double tone_of(const std::vector<std::int16_t>& stereo, std::size_t from, std::size_t to) {
  int crossings = 0;
  to = std::min(to, stereo.size() / 2);
  for (std::size_t i = from + 1; i < to; ++i)
    if (stereo[2 * (i - 1)] < 0 && stereo[2 * i] >= 0) ++crossings;
  return to > from ? crossings * 22050.0 / double(to - from) : 0;
}

inline double rms_of(const std::vector<std::int16_t>& stereo, std::size_t from, std::size_t to) {
  double sum = 0;
  to = std::min(to, stereo.size() / 2);
  for (std::size_t i = from; i < to; ++i) sum += double(stereo[2 * i]) * stereo[2 * i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}
