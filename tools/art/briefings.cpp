// The briefings' common art: the home fort's plans for the full screen
// (800 x 600) and for window 4 (640 x 460, below its caption) with their
// animation files, and the icon sheet of the tracks. Each level's own map
// and tracks are drawn from its level file (art/level_briefings.cpp).
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "missions/briefing_tracks.h"
#include "missions/fort_plan_marks.h"
#include "resources/string_table.h"
#include "tools/gen.h"
#include "tools/levels/fort.h"
#include "tools/art/art.h"
#include "tools/art/canvas.h"
#include "tools/art/front_end.h"
#include "tools/art/graphics.h"

namespace gen {
namespace {

using pixels = std::vector<std::uint8_t>;

// How a plan of the fort places the map's cells: the pixel of cell (x, y)
// is (x0 + scale x, y0 + scale y). The fort and the land round it are
// drawn to that one scale, the fort round the rooms' labels.
struct plan_scale {
  double scale, x0, y0;
  double px(double x) const { return x0 + scale * x; }
  double py(double y) const { return y0 + scale * y; }
};

plan_scale plan_scale_of(bool french, bool window4) {
  if (french) return window4 ? plan_scale{6.2, -188.0, -461.0} : plan_scale{7.0, -241.5, -488.0};
  return window4 ? plan_scale{6.9, -289.65, -672.3} : plan_scale{7.25, -259.5, -678.25};
}

struct plan_box {
  double x0, y0, x1, y1;
};

plan_box plan_box_of(const plan_scale& m, const fort_rect& r) {
  return {m.px(r.x0), m.py(r.y0), m.px(r.x1 + 1) - 1, m.py(r.y1 + 1) - 1};
}

// The point of the box nearest to (x, y).
void nearest_in_box(const plan_box& b, double x, double y, double* nx, double* ny) {
  *nx = std::clamp(x, b.x0, b.x1);
  *ny = std::clamp(y, b.y0, b.y1);
}

// A line from the label's text to its building, unless they touch. The
// orders screen draws the text from 8 pixels below the label's place, some
// 8.5 pixels a letter and 14 high.
void label_pointer(const canvas& c, const fort_plan_place& at, int string_id, const plan_box& target) {
  const char* text = res::find_string(string_id);
  const double width = text ? 8.5 * double(std::strlen(text)) : 80;
  const plan_box label{double(at.x), at.y + 8.0, at.x + width, at.y + 22.0};
  double tx = 0, ty = 0, lx = 0, ly = 0;
  nearest_in_box(target, (label.x0 + label.x1) / 2, (label.y0 + label.y1) / 2, &tx, &ty);
  nearest_in_box(label, tx, ty, &lx, &ly);
  if (std::abs(tx - lx) < 3 && std::abs(ty - ly) < 3) return;
  c.line(lx, ly, tx, ty, ramp_wood + 0, 2);
  c.disc(tx, ty, 2.5, ramp_wood + 0);
}

// The commander's plan of the fort, as the fort's map lays it out: the
// palisade with its gates, the streets of the yard, the four rooms with
// their doors, and the roads out of the gates as far as the plan reaches;
// the parchment of the fort's text below.
pixels fort_plan(bool french, bool window4) {
  const int w = window4 ? 640 : 800, h = window4 ? 460 : 600;
  pixels p(std::size_t(w) * std::size_t(h), 0);
  const canvas c{p.data(), w, h};
  const int side = french ? 1 : 0, picture = window4 ? fort_plan_window4 : fort_plan_full_screen;
  const fort_layout& f = fort_layout_of(side);
  const plan_scale m = plan_scale_of(french, window4);
  c.rect(0, 0, w - 1, h - 1, ramp_grass + 4);
  auto cell_rect = [&](int x, int y, int v) {
    c.rect(int(m.px(x)), int(m.py(y)), int(m.px(x + 1)) - 1, int(m.py(y + 1)) - 1, v);
  };
  // The roads out, then the streets, leg by leg as the map lays them out:
  // the roads run off the plan's edges towards the exits, under the places
  // where the orders screen shows the exit's flag.
  auto road = [&](const fort_road& r, int v) {
    for (int i = 0; i + 1 < r.count; ++i) {
      const fort_cell a = r.points[std::size_t(i)], b = r.points[std::size_t(i + 1)];
      c.rect(int(m.px(std::min(a.x, b.x) - 1)), int(m.py(std::min(a.y, b.y) - 1)),
             int(m.px(std::max(a.x, b.x) + 2)) - 1, int(m.py(std::max(a.y, b.y) + 2)) - 1, v);
    }
  };
  for (const fort_road& r : f.exit_roads) road(r, ramp_ochre + 4);
  for (const fort_road& r : f.streets) road(r, ramp_ochre + 5);
  // The palisade, cell by cell, open in its gates.
  for (int i = 0; i < f.palisade_corners; ++i) {
    const fort_cell a = f.palisade[std::size_t(i)], b = f.palisade[std::size_t((i + 1) % f.palisade_corners)];
    const int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
    for (fort_cell k = a;; k.x += dx, k.y += dy) {
      bool gate = false;
      for (const fort_rect& g : f.gates) gate = gate || (k.x >= g.x0 && k.x <= g.x1 && k.y >= g.y0 && k.y <= g.y1);
      if (!gate) cell_rect(k.x, k.y, ramp_wood + 2);
      if (k.x == b.x && k.y == b.y) break;
    }
  }
  // The rooms: roof, walls and the door in the light wood of the map's planks.
  for (const fort_building& b : f.buildings) {
    const plan_box box = plan_box_of(m, b.body);
    c.rect(int(box.x0), int(box.y0), int(box.x1), int(box.y1), ramp_red + 2);
    c.border(int(box.x0), int(box.y0), int(box.x1), int(box.y1), 2, ramp_stone + 5);
    for (int y = b.door.y0; y <= b.door.y1; ++y)
      for (int x = b.door.x0; x <= b.door.x1; ++x) cell_rect(x, y, ramp_yellow + 6);
  }
  // Each room's label points at its room: the labels name the rest room,
  // the office, the shop and the reinforcements room in this order, and
  // the buildings are listed by door code 2, 3, 5 and 13.
  static constexpr int building_of_label[4] = {2, 1, 0, 3};
  for (int k = 0; k < 4; ++k) {
    const fort_plan_label& l = fort_plan_labels[std::size_t(k)];
    label_pointer(c, l.places[picture][side], l.string_id,
                  plan_box_of(m, f.buildings[std::size_t(building_of_label[k])].body));
  }
  // The road's label points at the nearest leg of a road out, as drawn.
  const fort_plan_label& road_label = fort_plan_labels[4];
  const fort_plan_place at = road_label.places[picture][side];
  plan_box nearest{};
  double best = -1;
  for (const fort_road& r : f.exit_roads)
    for (int i = 0; i + 1 < r.count; ++i) {
      const fort_cell a = r.points[std::size_t(i)], b = r.points[std::size_t(i + 1)];
      const plan_box leg{double(int(m.px(std::min(a.x, b.x) - 1))), double(int(m.py(std::min(a.y, b.y) - 1))),
                         double(int(m.px(std::max(a.x, b.x) + 2)) - 1), double(int(m.py(std::max(a.y, b.y) + 2)) - 1)};
      const plan_box shown{std::max(leg.x0, 6.0), std::max(leg.y0, 6.0), std::min(leg.x1, w - 7.0),
                           std::min(leg.y1, h - 7.0)};
      if (shown.x0 > shown.x1 || shown.y0 > shown.y1) continue;
      double nx = 0, ny = 0;
      nearest_in_box(shown, at.x + 40.0, at.y + 15.0, &nx, &ny);
      const double d = std::hypot(nx - at.x - 40.0, ny - at.y - 15.0);
      if (best < 0 || d < best) best = d, nearest = shown;
    }
  if (best >= 0) label_pointer(c, at, road_label.string_id, nearest);
  c.border(0, 0, w - 1, h - 1, 6, (french ? ramp_blue : ramp_red) + 3);
  const int tx = window4 ? 48 : french ? 50 : 90, ty = window4 ? 398 : french ? 460 : 430;
  c.rect(tx, ty, w - tx, h - 12, ramp_ochre + 7);
  c.border(tx, ty, w - tx, h - 12, 3, ramp_wood + 1);
  return p;
}

// Frame 0 arrival, 1 objective, 2 start, 3 to 5 the British flag, 6 to 8
// the French flag, 9 the bouncing arrow, 10 to 17 our route's arrows and 18
// to 25 theirs, in the eight directions S, SW, W, NW, N, NE, E, SE.
pixels briefing_icon_sheet() {
  pixels out(std::size_t(briefing_icon_frames) * 625, 0);
  for (int f = 0; f < briefing_icon_frames; ++f) {
    const canvas c{out.data() + std::size_t(f) * 625, 25, 25};
    if (f <= 2) {
      const int ramp = f == 0 ? ramp_grass : f == 1 ? ramp_red : ramp_yellow;
      c.disc(12, 12, 11, ramp + 2);
      c.disc(12, 12, 8, ramp + 6);
      if (f == 1) {
        c.line(6, 6, 18, 18, ramp_grey + 0, 2);
        c.line(18, 6, 6, 18, ramp_grey + 0, 2);
      }
    } else if (f <= 8) {
      const bool french = f >= 6;
      // A short pole in the icon's upper part: on the fort's plans the
      // rooms' labels stand close under some of the flag's places.
      const int wave = (f - 3) % 3;
      c.rect(4, 1, 5, 15, ramp_wood + 2);
      c.rect(6, 2 + wave, 21, 10 + wave, french ? ramp_snow + 7 : ramp_red + 5);
      c.rect(6 + 4, 2 + wave, 21 - 4, 10 + wave, french ? ramp_blue + 5 : ramp_snow + 7);
    } else if (f == 9) {
      c.rect(10, 2, 14, 14, ramp_yellow + 7);
      for (int k = 0; k < 8; ++k) c.rect(4 + k, 14 + k, 20 - k, 14 + k, ramp_yellow + 7);
    } else {
      const bool ours = f < 18;
      const int dir = (f - (ours ? 10 : 18));
      static constexpr double dx[8] = {0, -1, -1, -1, 0, 1, 1, 1};
      static constexpr double dy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
      const double len = std::sqrt(dx[dir] * dx[dir] + dy[dir] * dy[dir]);
      const double ux = dx[dir] / len, uy = dy[dir] / len;
      const int colour = ours ? ramp_blue + 6 : ramp_red + 5;
      c.line(12 - 8 * ux, 12 - 8 * uy, 12 + 8 * ux, 12 + 8 * uy, colour, 3);
      c.line(12 + 8 * ux, 12 + 8 * uy, 12 + 2 * ux - 6 * uy, 12 + 2 * uy + 6 * ux, colour, 2);
      c.line(12 + 8 * ux, 12 + 8 * uy, 12 + 2 * ux + 6 * uy, 12 + 2 * uy - 6 * ux, colour, 2);
    }
  }
  return out;
}

// The fort's plan carries its flag alone: the loader sets its side and
// puts it at this visit's exit, or on the fort.
std::vector<std::uint8_t> fort_animation() {
  briefing_tracks.fill(briefing_track{});
  briefing_track& flag = briefing_tracks[0];
  flag.type = TRACK_BRITISH_FLAG;
  flag.anim_delay = 5;
  flag.duration = -1;  // never erased
  flag.icon_x = 300;
  flag.icon_y = 250;
  current_track = 0;
  return encode_briefing_tracks();
}

}  // namespace

bool write_briefings(const std::string& dir) {
  const auto pal = picture_palette();
  bool ok = true;
  ok = write_file(dir, "maps/orderbrl.pcx", pcx_file(800, 600, fort_plan(false, false), pal)) && ok;
  ok = write_file(dir, "maps/orderfrl.pcx", pcx_file(800, 600, fort_plan(true, false), pal)) && ok;
  ok = write_file(dir, "maps/mapbr.pcx", pcx_file(640, 460, fort_plan(false, true), pal)) && ok;
  ok = write_file(dir, "maps/mapfr.pcx", pcx_file(640, 460, fort_plan(true, true), pal)) && ok;
  for (const char* f : {"anim/levelbr.ani", "anim/levelfr.ani", "anim/levelbrp.ani", "anim/levelfrp.ani"})
    ok = write_file(dir, f, fort_animation()) && ok;
  ok = write_file(dir, "vgk/orders.vgk", briefing_icon_sheet()) && ok;
  briefing_tracks.fill(briefing_track{});
  return ok;
}

}  // namespace gen
