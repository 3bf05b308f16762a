// Small helpers for the drawing substrate's tests: sections in memory DCs and
// an image DC over a test-owned surface.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include "platform/faults.h"
#include "platform/gdi.h"
#include "platform/gdi_internal.h"
#include "platform/headless.h"
#include "platform/surface.h"

namespace gdi_test {

// Every pixel of a window's picture, as 5-5-5, row after row.
inline std::vector<std::uint16_t> window_picture_555(plat::Hwnd h) {
  std::vector<std::uint16_t> out;
  const plat::Surface* img = plat::headless_window_image(h);
  if (img == nullptr) return out;
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) out.push_back(plat::display_pixel_to_555(*img, x, y));
  return out;
}

struct Section {
  plat::Hdc dc = nullptr;
  plat::Hbitmap bitmap = nullptr;
  plat::Hgdiobj old = nullptr;
  std::uint8_t* bits = nullptr;
  std::int32_t width = 0, height = 0, stride = 0;
  int bpp = 16;

  Section(std::int32_t w, std::int32_t h, int bits_pixel = 16, bool top_down = true,
          const plat::BitmapInfo* with = nullptr) {
    plat::BitmapInfo info = with ? *with : plat::BitmapInfo{};
    info.width = w;
    info.height = top_down ? -h : h;
    info.bit_count = std::uint16_t(bits_pixel);
    void* p = nullptr;
    dc = plat::create_compatible_dc(nullptr);
    bitmap = plat::create_dib_section(dc, info, &p);
    bits = static_cast<std::uint8_t*>(p);
    old = plat::select_object(dc, bitmap);
    width = w;
    height = h;
    bpp = bits_pixel;
    stride = plat::dib_row_bytes(w, bits_pixel);
  }
  ~Section() {
    plat::select_object(dc, old);
    plat::delete_object(bitmap);
    plat::delete_dc(dc);
  }
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;

  // Pixel value at (x, y) counted from the top row (either layout).
  std::uint8_t* top_row(std::int32_t y, bool top_down = true) const {
    return bits + std::size_t(top_down ? y : height - 1 - y) * std::size_t(stride);
  }
  std::uint16_t p16(std::int32_t x, std::int32_t y) const {
    std::uint16_t v;
    std::memcpy(&v, top_row(y) + 2 * x, 2);
    return v;
  }
  void put16(std::int32_t x, std::int32_t y, std::uint16_t v) { std::memcpy(top_row(y) + 2 * x, &v, 2); }
  std::uint8_t p8(std::int32_t x, std::int32_t y) const { return top_row(y)[x]; }
  // Fills every pixel with a value of its position.
  void fill_pattern() {
    for (std::int32_t y = 0; y < height; ++y)
      for (std::int32_t x = 0; x < width; ++x) {
        if (bpp == 16) put16(x, y, std::uint16_t((x * 37 + y * 101) & 0x7FFF));
        else top_row(y)[x] = std::uint8_t(x * 7 + y * 13);
      }
  }
};

// One test-owned image, reached through an image DC as a window's would be.
struct Image {
  static inline plat::Surface surface;
  static inline std::vector<plat::Rect> changes;
  static plat::Surface* image(plat::Hwnd) { return &surface; }
  static void changed(plat::Hwnd, const plat::Rect& r) { changes.push_back(r); }
  plat::Hdc dc = nullptr;
  Image(std::int32_t w, std::int32_t h, int bpp, plat::Hwnd hwnd = nullptr) {
    surface = plat::Surface{};
    surface.resize(w, h, bpp);
    changes.clear();
    dc = plat::gdi_image_dc(hwnd, &Image::image, &Image::changed);
  }
  ~Image() { plat::gdi_release_window_dc(dc); }
};

inline plat::PaletteEntry entry(int r, int g, int b, std::uint8_t flags = 0) {
  return plat::PaletteEntry{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), flags};
}

}  // namespace gdi_test
