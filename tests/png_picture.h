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
