// The cave creatures' sheets: the squid and the spider waiting and
// attacking (75 x 75 frames) and the lake monster rising (25 x 25), in the
// art palette, 0 transparent, so that a picture of a cave shows them for
// what they are.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gen.h"
#include "tools/art/art.h"

namespace gen {
namespace {

struct frame_canvas {
  std::vector<std::uint8_t>& sheet;
  std::size_t base;
  int size;
  void put(int x, int y, int colour) const {
    if (x >= 0 && y >= 0 && x < size && y < size) sheet[base + std::size_t(y * size + x)] = std::uint8_t(colour);
  }
  void disc(double cx, double cy, double r, int ramp) const {
    for (int y = int(cy - r); y <= int(cy + r); ++y)
      for (int x = int(cx - r); x <= int(cx + r); ++x) {
        const double d = std::hypot(x - cx, y - cy);
        if (d <= r) put(x, y, ramp + 2 + int(5 * (1 - d / (r + 1))));  // lighter toward the middle
      }
  }
  void line(double x0, double y0, double x1, double y1, int colour, int thick = 1) const {
    const int steps = int(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = double(i) / steps;
      for (int d = 0; d < thick; ++d) put(int(x0 + (x1 - x0) * t) + d, int(y0 + (y1 - y0) * t), colour);
    }
  }
};

// The squid sits in the water east of its shore cell, the middle left
// cell of its frame; its arms wave, and reach for that cell to attack.
std::vector<std::uint8_t> squid_sheet(int frames, bool attacking) {
  std::vector<std::uint8_t> sheet(std::size_t(frames) * 5625, 0);
  for (int f = 0; f < frames; ++f) {
    const frame_canvas c{sheet, std::size_t(f) * 5625, 75};
    const double phase = f * 0.7, reach = attacking ? double(f) / (frames - 1) : 0;
    for (int arm = 0; arm < 6; ++arm) {
      const double a = 2.3 + arm * 0.35 + 0.25 * std::sin(phase + arm);
      const double len = 26 + 6 * std::sin(phase * 1.3 + arm) + 20 * reach;
      const double tx = 50 + std::cos(a) * len, ty = 37 + std::sin(a) * len;
      c.line(50, 37, reach > 0.5 && arm % 2 == 0 ? 12 : tx, reach > 0.5 && arm % 2 == 0 ? 37 : ty, ramp_purple + 3, 2);
    }
    c.disc(52, 35, 14, ramp_purple);
    c.put(47, 31, ramp_yellow + 7);
    c.put(56, 31, ramp_yellow + 7);
  }
  return sheet;
}

// The spider hangs in its web over the three columns and rows of its frame;
// attacking it drops to the bottom middle cell, where its victim stands.
std::vector<std::uint8_t> spider_sheet(int frames, bool attacking) {
  std::vector<std::uint8_t> sheet(std::size_t(frames) * 5625, 0);
  for (int f = 0; f < frames; ++f) {
    const frame_canvas c{sheet, std::size_t(f) * 5625, 75};
    for (int k = 0; k < 8; ++k) {
      const double a = k * 3.14159265 / 4;
      c.line(37, 30, 37 + 36 * std::cos(a), 30 + 36 * std::sin(a), ramp_snow + 6);
    }
    for (int r = 8; r <= 32; r += 8)
      for (int k = 0; k < 32; ++k) {
        const double a = k * 3.14159265 / 16;
        c.put(int(37 + r * std::cos(a)), int(30 + r * std::sin(a)), ramp_snow + 5);
      }
    const double cy = attacking ? 30 + 30.0 * f / (frames - 1) : 28 + 3 * std::sin(f * 0.4);
    for (int leg = 0; leg < 8; ++leg) {
      const double side = leg < 4 ? -1 : 1, a = (leg % 4) * 0.5 - 0.75 + 0.15 * std::sin(f * 0.9 + leg);
      c.line(37, cy, 37 + side * 14 * std::cos(a), cy + 14 * std::sin(a), ramp_grey + 1, 2);
    }
    c.disc(37, cy, 7, ramp_grey);
    c.put(35, int(cy) - 3, ramp_red + 7);
    c.put(39, int(cy) - 3, ramp_red + 7);
  }
  return sheet;
}

// The lake monster's neck rises out of the water over its frames.
std::vector<std::uint8_t> lake_monster_sheet() {
  constexpr int frames = 17;
  std::vector<std::uint8_t> sheet(std::size_t(frames) * 625, 0);
  for (int f = 0; f < frames; ++f) {
    const frame_canvas c{sheet, std::size_t(f) * 625, 25};
    const int top = 24 - (f * 20) / (frames - 1);
    c.line(12, 24, 12, top, ramp_leaf + 3, 4);
    if (f > 2) c.disc(11, top, 4, ramp_leaf);
    if (f > 2) c.put(9, top - 1, ramp_yellow + 7);
  }
  return sheet;
}

}  // namespace

bool write_cave_creature_art(const std::string& dir) {
  bool ok = write_file(dir, "vgk/squid.vgk", squid_sheet(9, false));
  ok = write_file(dir, "vgk/squidkil.vgk", squid_sheet(26, true)) && ok;
  ok = write_file(dir, "vgk/spider.vgk", spider_sheet(17, false)) && ok;
  ok = write_file(dir, "vgk/spidkill.vgk", spider_sheet(12, true)) && ok;
  return write_file(dir, "men/nessy.vgk", lake_monster_sheet()) && ok;
}

}  // namespace gen
