// The traps and the whirlpool as the map shows them (frames of palette
// indices, 0 transparent, over the cell's ground): the laid mantrap, open
// as the trap item looks and then snapping shut; the rope snare tightening
// and lifting; the twig-covered pit opening; the whirlpool turning. The
// night sheets are a few shades darker.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/canvas.h"
#include "tools/art/pictograms.h"

namespace gen {
namespace {

constexpr double pi = 3.14159265358979;
constexpr int rope = ramp_ochre + 6, twig = ramp_wood + 4, earth = ramp_ochre + 2, hole = ramp_wood + 0;

std::vector<std::uint8_t> mantrap_sheet() {
  return frames(4, 25, 25, [](const canvas& c, int f) {
    stamp_pictogram(c, outlined(f == 0 ? item_pictogram(6) : sprung_trap_pictogram(f)), 0, 0);
  });
}

// Frame f / 2 is drawn while the snare lifts its victim (f up to 9): the
// noose closes and rises toward the bent sapling above the cell.
std::vector<std::uint8_t> rope_sheet() {
  return frames(10, 25, 25, [](const canvas& c, int f) {
    const int k = f < 4 ? f : 4;
    pictogram p{};
    const canvas q{p.data(), 25, 25};
    const double cy = 18 - 3 * k, rx = 8 - 1.4 * k, ry = 4.5 - 0.8 * k;
    q.line(3, 2, 21, 1, ramp_wood + 3, 2);  // the sapling's tip
    q.line(12, 2, 12, cy - ry, rope);
    q.ellipse(12, cy, rx, ry, 0, rope);
    q.ellipse(12, cy, rx - 1.5, ry - 1.5 > 0.4 ? ry - 1.5 : 0.4, 0, 0);
    q.rect(11, int(cy + ry) - 1, 13, int(cy + ry), rope);  // the knot
    stamp_pictogram(c, outlined(p), 0, 0);
  });
}

// A 75 x 75 frame round the pit's cell (the middle one): frame 0 a hole
// covered with leaves and twigs, the cover giving way from the middle
// frame by frame, frame 5 the hole open to its bottom, ringed with earth.
std::vector<std::uint8_t> pit_sheet() {
  return frames(6, 75, 75, [](const canvas& c, int f) {
    const double rx = 12, ry = 10, open = f / 5.0;
    c.ellipse(37, 37, rx + 3, ry + 3, 0, earth);
    c.ellipse(37, 37, rx, ry, 0, hole);
    c.ellipse(37, 40, rx * 0.6, ry * 0.45, 0, ramp_wood + 1);  // the bottom
    for (int y = 0; y < 75; ++y)
      for (int x = 0; x < 75; ++x) {
        const double u = (x - 37) / rx, v = (y - 37) / ry, d = u * u + v * v;
        if (d <= 1 && d >= open * open) c.set(x, y, (x + 2 * y) % 5 < 2 ? ramp_leaf + 2 : ramp_leaf + 4);
      }
    for (int t = 0; t < 7; ++t) {
      const double a = t * pi / 7 + 0.3, dx = std::cos(a) * (rx + 2), dy = std::sin(a) * (ry + 2);
      const double keep = t < 7 - f ? 1.0 : 0.35;  // broken twigs hang in from the rim
      c.line(37 - dx, 37 - dy, 37 - dx + 2 * dx * keep, 37 - dy + 2 * dy * keep, twig + t % 2);
    }
  });
}

// Three arms of foam turning round a dark eye, a step a frame.
std::vector<std::uint8_t> whirlpool_sheet(int count) {
  return frames(count, 25, 25, [count](const canvas& c, int f) {
    for (int arm = 0; arm < 3; ++arm)
      for (double r = 2; r <= 11.5; r += 0.25) {
        const double a = arm * 2 * pi / 3 + f * 2 * pi / count + r * 0.45;
        c.set(int(std::lround(12 + r * std::cos(a))), int(std::lround(12 + r * std::sin(a))),
              r < 6 ? ramp_water + 7 : ramp_snow + 7);
      }
    c.disc(12, 12, 2, ramp_water + 0);
  });
}

std::vector<std::uint8_t> at_night(std::vector<std::uint8_t> sheet) {
  for (std::uint8_t& v : sheet)
    if (v >= ramp_grass && v < ramp_grass + 15 * 8) v = std::uint8_t(darker_shade(v, 3));
  return sheet;
}

}  // namespace

bool write_trap_art(const std::string& dir) {
  bool ok = write_file(dir, "vgk/mantrap.vgk", mantrap_sheet());
  for (const char* folder : {"16bitvgk/", "vgk/"}) {
    const std::string f = folder;
    ok = write_file(dir, f + "rope.vgk", rope_sheet()) && ok;
    ok = write_file(dir, f + "ropes.vgk", rope_sheet()) && ok;
    ok = write_file(dir, f + "ropen.vgk", at_night(rope_sheet())) && ok;
    ok = write_file(dir, f + "pit.vgk", pit_sheet()) && ok;
    ok = write_file(dir, f + "pitn.vgk", at_night(pit_sheet())) && ok;
  }
  ok = write_file(dir, "vgk/pits.vgk", pit_sheet()) && ok;
  ok = write_file(dir, "16bitvgk/wpool.vgk", whirlpool_sheet(6)) && ok;
  ok = write_file(dir, "16bitvgk/wpoolni.vgk", at_night(whirlpool_sheet(6))) && ok;
  return write_file(dir, "vgk/wpoolni.vgk", at_night(whirlpool_sheet(7))) && ok;
}

}  // namespace gen
