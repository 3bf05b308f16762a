// Checks the movie tests share: colours near each other and in 5-5-5, and
// the tone and loudness of a stretch of captured sound.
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

// The 5-5-5 colour of 8-bit red, green and blue at rgb (their top five
// bits), as a palette entry or a shot's pixel shows on a 16-bit screen.
inline std::uint16_t colour_555(const std::uint8_t* rgb) {
  return std::uint16_t(((rgb[0] >> 3) << 10) | ((rgb[1] >> 3) << 5) | (rgb[2] >> 3));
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
