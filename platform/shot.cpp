// Shots: the composed desktop, or any RGB picture, written as a PNG through libpng.
#include <png.h>
#include <cstdio>
#include <vector>
#include "platform/png_file.h"
#include "platform/window.h"
#include "platform/wm_internal.h"

namespace plat::wm {

bool write_shot(const std::string& path, bool with_cursor) {
  const std::vector<std::uint32_t>& composed = composed_pixels();
  const int w = platform_config().desktop_width, h = platform_config().desktop_height;
  if (w <= 0 || h <= 0 || composed.size() < size_t(w) * size_t(h)) return false;
  if (!with_cursor) return write_png_rgb(path, composed.data(), w, h);
  // The cursor's picture over a copy, its hot spot on the pointer.
  std::vector<std::uint32_t> px(composed.begin(), composed.begin() + std::ptrdiff_t(size_t(w) * size_t(h)));
  Point at{};
  get_cursor_pos(&at);
  int hx = 0, hy = 0;
  const std::vector<std::uint8_t> picture = cursor_picture(cursor_resource(current_cursor()), &hx, &hy);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t c = cursor_colour(picture[size_t(y) * 32 + size_t(x)]);
      const int dx = at.x - hx + x, dy = at.y - hy + y;
      if (c == 0 || dx < 0 || dy < 0 || dx >= w || dy >= h) continue;
      px[size_t(dy) * size_t(w) + size_t(dx)] = c & 0xFFFFFFu;
    }
  return write_png_rgb(path, px.data(), w, h);
}

}  // namespace plat::wm

namespace plat {

bool write_png_rgb(const std::string& path, const std::uint32_t* px, int w, int h) {
  if (px == nullptr || w <= 0 || h <= 0) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  std::vector<png_byte> row(size_t(w) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = px[size_t(y) * size_t(w) + size_t(x)];
      row[size_t(x) * 3] = png_byte(v >> 16);
      row[size_t(x) * 3 + 1] = png_byte(v >> 8);
      row[size_t(x) * 3 + 2] = png_byte(v);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace plat
