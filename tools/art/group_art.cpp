// The art of boats, formations, routes and tracks: the canoe and paddler
// sheets (frame 2 h + s for heading h and stroke s), the formation window's
// pictures (per formation and facing a pressed and a normal frame showing
// four places and the facing's arrow), its turn arrows and background, the
// footprints (one per facing) and the route markers (a flag, and a ring for
// the last point) in both programs' formats.
#include <cmath>
#include <cstring>

#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/canvas.h"
#include "tools/art/graphics.h"
#include "ui/formation_window.h"

namespace gen {
namespace {

// The canoe of heading f / 2 (eight ways), its wake by stroke f % 2.
void canoe(const canvas& c, int f) {
  double dx = 0, dy = 0;
  direction16((f / 2) * 2, &dx, &dy);
  const double m = 49.5, angle = std::atan2(dy, dx);
  c.ellipse(m, m, 46, 13, angle, ramp_wood + 2);
  c.ellipse(m, m, 40, 9, angle, ramp_wood + 5);
  c.ellipse(m, m, 30, 5, angle, ramp_wood + 3);
  c.disc(m + 40 * dx, m + 40 * dy, 3, ramp_wood + 1);  // the bow
  // Ripples off the stern, further out on the second stroke.
  const double r = f % 2 == 0 ? 44 : 48, px = -dy, py = dx;
  for (int side : {-1, 1})
    c.line(m - r * dx + side * 9 * px, m - r * dy + side * 9 * py, m - (r + 4) * dx + side * 13 * px,
           m - (r + 4) * dy + side * 13 * py, ramp_water + 7);
}

// A paddler of heading f / 2, the paddle forward or back by stroke f % 2.
void paddler(const canvas& c, int f, int coat) {
  double dx = 0, dy = 0;
  direction16((f / 2) * 2, &dx, &dy);
  const double m = 17, px = -dy, py = dx, reach = f % 2 == 0 ? 8 : -8;
  c.line(m + 4 * px, m + 4 * py, m + 13 * px + reach * dx, m + 13 * py + reach * dy, ramp_wood + 1, 2);
  c.disc(m + 13 * px + reach * dx, m + 13 * py + reach * dy, 2.5, ramp_wood + 3);
  c.disc(m, m, 6, coat + 5);
  c.disc(m + 3 * dx, m + 3 * dy, 3.5, ramp_skin + 5);
}

// Formation f seen with facing d: four places round the leader (red) and
// the facing's arrow; the pressed frame dark, the normal one light.
void formation_picture(const canvas& c, int f, int d, bool pressed) {
  c.rect(0, 0, c.w - 1, c.h - 1, pressed ? ramp_wood + 2 : ramp_ochre + 6);
  c.border(0, 0, c.w - 1, c.h - 1, 2, pressed ? ramp_wood + 1 : ramp_wood + 4);
  formation_offset p[4];
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (int k = 0; k < 4; ++k) {
    p[k] = formation_place(f, d, k, 4);
    x0 = std::min(x0, p[k].x), x1 = std::max(x1, p[k].x), y0 = std::min(y0, p[k].y), y1 = std::max(y1, p[k].y);
  }
  const double step = 8, cx = 22 - (x0 + x1) * step / 2, cy = 22 - (y0 + y1) * step / 2;
  double dx = 0, dy = 0;
  direction16(2 * d, &dx, &dy);
  const double ax = 22 + 16 * dx, ay = 22 + 16 * dy;
  c.line(22 - 14 * dx, 22 - 14 * dy, ax, ay, ramp_yellow + 7, 2);
  c.line(ax, ay, ax - 6 * dx - 4 * dy, ay - 6 * dy + 4 * dx, ramp_yellow + 7, 2);
  c.line(ax, ay, ax - 6 * dx + 4 * dy, ay - 6 * dy - 4 * dx, ramp_yellow + 7, 2);
  for (int k = 3; k >= 0; --k)
    c.disc(cx + p[k].x * step, cy + p[k].y * step, 3.2, k == 0 ? ramp_red + 6 : ramp_blue + 6);
}

// The two turn buttons: frames 0 and 1 a turn clockwise, 2 and 3 back,
// 4 and 5 blank; even frames pressed.
void turn_button(const canvas& c, int f) {
  const bool pressed = f % 2 == 0;
  c.rect(0, 0, c.w - 1, c.h - 1, pressed ? ramp_wood + 2 : ramp_ochre + 6);
  c.border(0, 0, c.w - 1, c.h - 1, 2, ramp_wood + 1);
  if (f >= 4) return;
  const int sense = f < 2 ? 1 : -1;
  double ex = 0, ey = 0;
  for (int i = 0; i <= 24; ++i) {
    const double a = (-0.75 + 1.5 * i / 24.0) * 3.14159265358979 * sense;
    ex = 17 + 10 * std::sin(a);
    ey = 18 - 10 * std::cos(a);
    c.disc(ex, ey, 1.3, ramp_yellow + 7);
  }
  c.disc(ex, ey, 3.5, ramp_red + 6);
}

// A print of facing f: a heel and a toe along the facing.
void footprint(const canvas& c, int f) {
  double dx = 0, dy = 0;
  direction16(f, &dx, &dy);
  c.set(int(std::lround(2 - dx)), int(std::lround(2 - dy)), ramp_wood + 1);
  c.set(2, 2, ramp_wood + 1);
  c.set(int(std::lround(2 + 1.6 * dx)), int(std::lround(2 + 1.6 * dy)), ramp_wood + 2);
}

// The route markers: frame 0 a flag, frame 1 a ring.
void marker(const canvas& c, int f) {
  if (f == 0) {
    c.rect(7, 4, 8, 21, ramp_wood + 1);
    c.rect(9, 4, 18, 10, ramp_red + 6);
    c.rect(9, 11, 14, 12, ramp_red + 4);
    return;
  }
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 25; ++x) {
      const double r = std::hypot(x - 12, y - 12);
      if (r >= 7 && r <= 10) c.set(x, y, ramp_yellow + 7);
    }
  c.disc(12, 12, 2, ramp_red + 6);
}

// The window's background: a parchment with darker panels behind the four
// formation buttons and the two arrows.
std::vector<std::uint8_t> formation_background() {
  std::vector<std::uint8_t> p(144 * 256, 0);
  const canvas c{p.data(), 144, 256};
  c.rect(0, 0, 143, 255, ramp_ochre + 7);
  c.border(0, 0, 143, 255, 3, ramp_wood + 2);
  c.rect(14, 40, 129, 151, ramp_ochre + 5);
  c.rect(22, 164, 118, 212, ramp_ochre + 5);
  return p;
}

std::uint16_t colour16(int index) { return art_colour555(index); }

}  // namespace

std::vector<std::uint8_t> canoe_sheet() { return frames(16, 100, 100, canoe); }

std::vector<std::uint8_t> paddler_sheet(int coat) {
  return frames(16, 35, 35, [coat](const canvas& c, int f) { paddler(c, f, coat); });
}

std::vector<std::uint8_t> formation_sheet() {
  return frames(64, 45, 45,
                [](const canvas& c, int i) { formation_picture(c, 4 + i / 16, (i % 16) / 2, i % 2 == 0); });
}

std::vector<std::uint8_t> footprint_sheet() { return frames(16, 5, 5, footprint); }

std::vector<std::uint8_t> route_marker_sheet8() { return frames(2, 25, 25, marker); }

std::vector<std::uint8_t> route_marker_sheet16() {
  const std::vector<std::uint8_t> indices = route_marker_sheet8();
  std::vector<std::uint8_t> out(indices.size() * 2, 0);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const std::uint16_t p = indices[i] != 0 ? colour16(indices[i]) : 0;
    out[2 * i] = std::uint8_t(p);
    out[2 * i + 1] = std::uint8_t(p >> 8);
  }
  return out;
}

bool write_group_art(const std::string& dir) {
  bool ok = write_file(dir, "vgk/canoe.vgk", canoe_sheet());
  ok = write_file(dir, "men/indcanoe.vgk", paddler_sheet(ramp_ochre)) && ok;
  ok = write_file(dir, "men/vascanoe.vgk", paddler_sheet(ramp_leaf)) && ok;
  ok = write_file(dir, "vgk/format8.vgk", formation_sheet()) && ok;
  ok = write_file(dir, "vgk/cambutt.vgk", frames(6, 35, 36, turn_button)) && ok;
  ok = write_file(dir, "pcx/format6.pcx", pcx_file(144, 256, formation_background(), picture_palette())) && ok;
  ok = write_file(dir, "vgk/feet.vgk", footprint_sheet()) && ok;
  ok = write_file(dir, "16bitvgk/waypnt.vgk", route_marker_sheet16()) && ok;
  ok = write_file(dir, "vgk/waypoint.vgk", route_marker_sheet8()) && ok;
  return ok;
}

}  // namespace gen
