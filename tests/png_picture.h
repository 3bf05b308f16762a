// A PNG file read back as 8-bit RGB: the desktop's shots, for tests that
// look at pixels.
#pragma once
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Png {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* at(int x, int y) const { return &rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3]; }
};

inline bool read_png(const std::string& path, Png* out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGB;
  out->w = int(img.width);
  out->h = int(img.height);
  out->rgb.resize(PNG_IMAGE_SIZE(img));
  const bool ok = png_image_finish_read(&img, nullptr, out->rgb.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

// How many pixels of the w x h box at (x, y), clipped to the picture, the
// test holds for; it takes a pixel's r, g and b.
template <class Test>
int count_pixels(const Png& p, int x, int y, int w, int h, Test test) {
  int n = 0;
  for (int yy = y < 0 ? 0 : y; yy < y + h && yy < p.h; ++yy)
    for (int xx = x < 0 ? 0 : x; xx < x + w && xx < p.w; ++xx) n += test(p.at(xx, yy)) ? 1 : 0;
  return n;
}

// Colour tests for the generated art's pixels, which hold in both programs
// (the 256-colour one shows the nearest palette colours).
inline auto rgb_is(std::uint32_t rgb) {
  return [rgb](const std::uint8_t* c) {
    return c[0] == (rgb >> 16 & 255) && c[1] == (rgb >> 8 & 255) && c[2] == (rgb & 255);
  };
}
inline bool water_blue(const std::uint8_t* c) { return c[2] > 120 && c[2] > c[0] + 60 && c[2] > c[1] + 40; }
inline bool grass_green(const std::uint8_t* c) { return c[1] > 100 && c[1] > c[0] + 40 && c[1] > c[2] + 40; }
inline bool stone_grey(const std::uint8_t* c) {
  const int lo = c[0] < c[1] ? (c[0] < c[2] ? c[0] : c[2]) : (c[1] < c[2] ? c[1] : c[2]);
  const int hi = c[0] > c[1] ? (c[0] > c[2] ? c[0] : c[2]) : (c[1] > c[2] ? c[1] : c[2]);
  return hi - lo <= 12 && lo >= 50 && hi <= 200;
}
inline bool fog_black(const std::uint8_t* c) { return c[0] <= 10 && c[1] <= 10 && c[2] <= 10; }
inline bool uniform_red(const std::uint8_t* c) { return c[0] > 140 && c[1] < 60 && c[2] < 60; }
inline bool grey_level(const std::uint8_t* c) { return c[0] == c[1] && c[1] == c[2]; }
