// A surface of 8-bit palette indices that the generator paints its art on:
// points, rectangles, discs, ellipses, lines and numbers in a 3 x 5 digit
// font. Every write is cut to the surface.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gen {

struct canvas {
  std::uint8_t* px;
  int w, h;
  void set(int x, int y, int v) const {
    if (x >= 0 && y >= 0 && x < w && y < h) px[y * w + x] = std::uint8_t(v);
  }
  void rect(int x0, int y0, int x1, int y1, int v) const {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) set(x, y, v);
  }
  void disc(double cx, double cy, double r, int v) const {
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
      for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) set(x, y, v);
  }
  void ellipse(double cx, double cy, double rx, double ry, double angle, int v) const {
    const double c = std::cos(angle), s = std::sin(angle);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = x - cx, dy = y - cy, u = dx * c + dy * s, t = -dx * s + dy * c;
        if ((u * u) / (rx * rx) + (t * t) / (ry * ry) <= 1.0) set(x, y, v);
      }
  }
  void line(double x0, double y0, double x1, double y1, int v, int thick = 1) const {
    const int n = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= n; ++i) {
      const double t = double(i) / n;
      const int x = int(std::lround(x0 + (x1 - x0) * t)), y = int(std::lround(y0 + (y1 - y0) * t));
      for (int a = 0; a < thick; ++a)
        for (int b = 0; b < thick; ++b) set(x + a, y + b, v);
    }
  }
  // A frame of `thick` pixels just inside the rectangle.
  void border(int x0, int y0, int x1, int y1, int thick, int v) const {
    rect(x0, y0, x1, y0 + thick - 1, v);
    rect(x0, y1 - thick + 1, x1, y1, v);
    rect(x0, y0, x0 + thick - 1, y1, v);
    rect(x1 - thick + 1, y0, x1, y1, v);
  }
  // A non-negative number in blocky 3 x 5 digits of scale x scale pixels,
  // its top-left corner at (x, y); returns the x after it.
  int number(int x, int y, int n, int scale, int v) const {
    static constexpr std::uint16_t digits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                                 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
    char text[12];
    int len = 0;
    do {
      text[len++] = char('0' + n % 10);
      n /= 10;
    } while (n > 0 && len < 11);
    for (int i = len - 1; i >= 0; --i) {
      const std::uint16_t bits = digits[text[i] - '0'];
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
          if (bits & (1u << (14 - (r * 3 + c))))
            rect(x + c * scale, y + r * scale, x + (c + 1) * scale - 1, y + (r + 1) * scale - 1, v);
      x += 4 * scale;
    }
    return x;
  }
};

// Facing 0 down, 4 left, 8 up, 12 right, clockwise on the screen.
inline void direction16(int facing, double* dx, double* dy) {
  const double a = facing * 3.14159265358979 / 8.0;
  *dx = -std::sin(a);
  *dy = std::cos(a);
}

// A strip of `count` frames of w x h, each painted by draw(canvas, frame).
std::vector<std::uint8_t> frames(int count, int w, int h, auto draw) {
  std::vector<std::uint8_t> out(std::size_t(count) * std::size_t(w * h), 0);
  for (int f = 0; f < count; ++f) draw(canvas{out.data() + std::size_t(f) * std::size_t(w * h), w, h}, f);
  return out;
}

// A parchment area framed in dark wood (ramp indices of art/art.h).
inline void parchment(const canvas& c, int x0, int y0, int x1, int y1, int parchment_index, int frame_index) {
  c.rect(x0, y0, x1, y1, parchment_index);
  c.border(x0, y0, x1, y1, 3, frame_index);
}

}  // namespace gen
