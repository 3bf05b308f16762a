// The briefings: a map picture per level for the full screen (800 x 600)
// and for window 4 (640 x 460, below its caption), the home fort's plans, the icon sheet of
// the tracks and the animation files. A map shows land, a river, woods and
// a road, its level number in large digits on a plaque bordered in the
// side's colour, and a parchment where the orders text stands.
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "missions/briefing_tracks.h"
#include "missions/fort_plan_marks.h"
#include "missions/orders_screen.h"
#include "resources/string_table.h"
#include "tools/gen.h"
#include "tools/gen_fort.h"
#include "tools/gen_art.h"
#include "tools/gen_campaign_map.h"
#include "tools/gen_canvas.h"
#include "tools/gen_front_end.h"
#include "tools/gen_graphics.h"
#include "tools/gen_levels_british.h"

namespace gen {
namespace {

using pixels = std::vector<std::uint8_t>;

int side_ramp(int level) { return level_side(level) == 1 ? ramp_blue : ramp_red; }

// The text's parchment by layout, as the orders screen places its text.
void text_parchment(const canvas& c, int level, bool window4) {
  int x0 = 0, y0 = 0;
  if (map_leaves_room(level)) {
    x0 = window4 ? 340 : 370;
    y0 = window4 ? 45 : 60;
    c.rect(x0, y0, c.w - 10, c.h - 40, ramp_ochre + 7);
    c.border(x0, y0, c.w - 10, c.h - 40, 3, ramp_wood + 1);
  } else {
    // In the window the parchment reaches down to the buttons' row: four
    // lines of orders.
    y0 = window4 ? 346 : 390;
    x0 = window4 ? 70 : 128;
    const int y1 = c.h - (window4 ? 38 : 50);
    c.rect(x0, y0, c.w - 60, y1, ramp_ochre + 7);
    c.border(x0, y0, c.w - 60, y1, 3, ramp_wood + 1);
  }
}

// Where the briefings of levels 6 and 7 draw the campaign map's cells: the
// same pixels in both pictures, inside what both show above the text.
struct campaign_plan {
  static constexpr double scale = 2.1, x0 = 110, y0 = 10;
  static int px(double x) { return int(x0 + scale * x); }
  static int py(double y) { return int(y0 + scale * y); }
};

bool campaign_level(int level) { return level == 6 || level == 7; }

// The campaign map drawn cell by cell as the level paints it: grass and
// woods, the river with its two bridges, the brook by the camp, the tracks
// and the huts.
void campaign_miniature(const canvas& c) {
  using m = campaign_plan;
  c.rect(m::px(0), m::py(0), m::px(campaign_width) - 1, m::py(campaign_height) - 1, ramp_grass + 5);
  for (int y = 0; y < campaign_height; ++y)
    for (int x = 0; x < campaign_width; ++x) {
      int v = -1;
      switch (campaign_ground_at(x, y)) {
        case campaign_ground::grass: break;
        case campaign_ground::mud: v = ramp_ochre + 4; break;
        case campaign_ground::track: v = ramp_ochre + 5; break;
        case campaign_ground::woods: v = ramp_leaf + 2; break;
        case campaign_ground::water: v = ramp_water + 4; break;
        case campaign_ground::planks: v = ramp_wood + 4; break;
        case campaign_ground::hut: v = ramp_red + 2; break;
        case campaign_ground::fire: v = ramp_red + 5; break;
        case campaign_ground::wall: v = ramp_wood + 1; break;
      }
      if (v >= 0) c.rect(m::px(x), m::py(y), m::px(x + 1) - 1, m::py(y + 1) - 1, v);
    }
}

pixels mission_map(int level, int w, int h, bool window4) {
  pixels p(std::size_t(w) * std::size_t(h), 0);
  const canvas c{p.data(), w, h};
  c.rect(0, 0, w - 1, h - 1, ramp_grass + 4);
  if (campaign_level(level)) {
    campaign_miniature(c);
  } else {
    // Woods, a river and a road; their course follows the level number.
    for (int k = 0; k < 6; ++k)
      c.disc(40 + (k * 97 + level * 31) % (w - 80), 60 + (k * 53 + level * 17) % (h - 120), 28, ramp_leaf + 2);
    const double phase = level * 0.7;
    for (int y = 0; y < h; y += 2) {
      const int x = int(w * 0.3 + std::sin(y / 60.0 + phase) * 50);
      c.rect(x, y, x + 14, y + 1, ramp_water + 4);
    }
    c.line(0, h * 0.7, w - 1, h * 0.35, ramp_ochre + 5, 4);
  }
  c.border(0, 0, w - 1, h - 1, 6, side_ramp(level) + 3);
  text_parchment(c, level, window4);
  c.rect(12, 12, 76, 62, ramp_ochre + 7);
  c.border(12, 12, 76, 62, 3, side_ramp(level) + 3);
  c.number(20, 20, level, 6, side_ramp(level) + 2);
  return p;
}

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
      const int wave = (f - 3) % 3;
      c.rect(4, 2, 5, 23, ramp_wood + 2);
      c.rect(6, 3 + wave, 21, 13 + wave, french ? ramp_snow + 7 : ramp_red + 5);
      c.rect(6 + 4, 3 + wave, 21 - 4, 13 + wave, french ? ramp_blue + 5 : ramp_snow + 7);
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

// The direction (0..7: S, SW, W, NW, N, NE, E, SE) from one point to the next.
std::uint8_t direction_of(int dx, int dy) {
  const int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0, sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
  static constexpr int table[3][3] = {{3, 4, 5}, {2, 0, 6}, {1, 0, 7}};  // [sy + 1][sx + 1]
  return std::uint8_t(table[sy + 1][sx + 1]);
}

void route(briefing_track& t, std::uint8_t type, int x0, int y0, int x1, int y1, int points) {
  t.type = type;
  t.anim_delay = 0;
  t.last_point = std::int16_t(points - 1);
  for (int k = 0; k < points; ++k) {
    const int x = x0 + (x1 - x0) * k / (points - 1), y = y0 + (y1 - y0) * k / (points - 1);
    briefing_point& p = t.points[std::size_t(k)];
    p.x = std::int16_t(x);
    p.y = std::int16_t(y);
    p.direction = direction_of(x1 - x0, y1 - y0);
  }
}

void icon(briefing_track& t, std::uint8_t type, int x, int y, int delay) {
  t.type = type;
  t.anim_delay = std::int16_t(delay);
  t.duration = -1;  // never erased
  t.icon_x = std::int16_t(x);
  t.icon_y = std::int16_t(y);
}

// A route through several map cells of the campaign map, its points spread
// along the legs by their lengths, each pointing along its leg.
void campaign_route(briefing_track& t, std::uint8_t type, const int (*cells)[2], int legs, int points) {
  using m = campaign_plan;
  double total = 0;
  for (int i = 0; i < legs; ++i) total += std::hypot(cells[i + 1][0] - cells[i][0], cells[i + 1][1] - cells[i][1]);
  t.type = type;
  t.anim_delay = 0;
  t.last_point = std::int16_t(points - 1);
  int leg = 0;
  double leg_start = 0;
  for (int k = 0; k < points; ++k) {
    const double along = total * k / (points - 1);
    double length = std::hypot(cells[leg + 1][0] - cells[leg][0], cells[leg + 1][1] - cells[leg][1]);
    while (leg + 1 < legs && along > leg_start + length) {
      leg_start += length;
      ++leg;
      length = std::hypot(cells[leg + 1][0] - cells[leg][0], cells[leg + 1][1] - cells[leg][1]);
    }
    const double f = length > 0 ? std::min(1.0, (along - leg_start) / length) : 0;
    const double x = cells[leg][0] + f * (cells[leg + 1][0] - cells[leg][0]);
    const double y = cells[leg][1] + f * (cells[leg + 1][1] - cells[leg][1]);
    briefing_point& p = t.points[std::size_t(k)];
    // The arrow's picture is 25 x 25, its middle on the way.
    p.x = std::int16_t(m::px(x) - 12);
    p.y = std::int16_t(m::py(y) - 12);
    p.direction = direction_of(cells[leg + 1][0] - cells[leg][0], cells[leg + 1][1] - cells[leg][1]);
  }
}

// Levels 6 and 7: from the camp east along the south of the map, between
// the huts, to the French picket at the west end of the south bridge (6),
// or over that bridge and north-east to the cannon on the east bank (7).
void campaign_animation(int level) {
  using m = campaign_plan;
  const auto icon_at = [](briefing_track& t, std::uint8_t type, double x, double y, int delay) {
    icon(t, type, m::px(x) - 12, m::py(y) - 12, delay);
  };
  const int goal_x = level == 6 ? level6_picket[1].x : level7_cannon_x;
  const int goal_y = level == 6 ? level6_picket[1].y : level7_cannon_y;
  icon_at(briefing_tracks[0], TRACK_START_POINT, campaign_marker_x, campaign_marker_y + 1, 10);
  icon_at(briefing_tracks[1], TRACK_MISSION_GOAL, goal_x, goal_y, 40);
  icon_at(briefing_tracks[2], TRACK_ARRIVAL_POINT, campaign_marker_x + 12, campaign_marker_y + 4, 70);
  icon_at(briefing_tracks[3], TRACK_BRITISH_FLAG, campaign_marker_x, campaign_marker_y - 12, 5);
  static constexpr int to_picket[4][2] = {{26, 128}, {36, 118}, {75, 116}, {104, 117}};
  static constexpr int to_cannon[7][2] = {{26, 128},  {36, 118},  {75, 116}, {110, 118},
                                          {119, 120}, {126, 120}, {160, 104}};
  if (level == 6) campaign_route(briefing_tracks[4], TRACK_OUR_ROUTE, to_picket, 3, 14);
  else campaign_route(briefing_tracks[4], TRACK_OUR_ROUTE, to_cannon, 6, 22);
  // The cannon fires east along the bank.
  if (level == 7) {
    static constexpr int line_of_fire[2][2] = {{level7_cannon_x + 4, level7_cannon_y},
                                               {level7_cannon_x + 20, level7_cannon_y}};
    campaign_route(briefing_tracks[5], TRACK_THEIR_ROUTE, line_of_fire, 1, 5);
  }
}

// A level's tracks inside the part of the map both windows show: the start,
// the objective and the arrival, the side's blinking flag, our route and
// the enemy's.
std::vector<std::uint8_t> level_animation(int level) {
  briefing_tracks.fill(briefing_track{});
  if (campaign_level(level)) {
    campaign_animation(level);
    current_track = 0;
    return encode_briefing_tracks();
  }
  const int sx = 60 + (level * 23) % 60, sy = 300 - (level * 13) % 60;
  const int ox = 250 - (level * 17) % 50, oy = 90 + (level * 11) % 60;
  icon(briefing_tracks[0], TRACK_START_POINT, sx, sy, 10);
  icon(briefing_tracks[1], TRACK_MISSION_GOAL, ox, oy, 40);
  icon(briefing_tracks[2], TRACK_ARRIVAL_POINT, sx + 30, sy + 10, 70);
  icon(briefing_tracks[3], level_side(level) == 1 ? TRACK_FRENCH_FLAG : TRACK_BRITISH_FLAG, sx - 30, sy - 30, 5);
  route(briefing_tracks[4], TRACK_OUR_ROUTE, sx + 25, sy - 5, ox - 20, oy + 20, 10);
  route(briefing_tracks[5], TRACK_THEIR_ROUTE, ox + 40, oy - 20, ox + 10, oy + 10, 4);
  current_track = 0;
  return encode_briefing_tracks();
}

// The fort's plan carries its flag alone: the loader sets its side and
// puts it at this visit's exit, or on the fort.
std::vector<std::uint8_t> fort_animation() {
  briefing_tracks.fill(briefing_track{});
  icon(briefing_tracks[0], TRACK_BRITISH_FLAG, 300, 250, 5);
  current_track = 0;
  return encode_briefing_tracks();
}

}  // namespace

bool write_briefings(const std::string& dir) {
  const auto pal = picture_palette();
  bool ok = true;
  char name[64];
  for (int level = 0; level <= 36; ++level) {
    std::snprintf(name, sizeof name, "maps/orders%d.pcx", level);
    ok = write_file(dir, name, pcx_file(800, 600, mission_map(level, 800, 600, false), pal)) && ok;
    std::snprintf(name, sizeof name, "maps/map%d.pcx", level);
    ok = write_file(dir, name, pcx_file(640, 460, mission_map(level, 640, 460, true), pal)) && ok;
    std::snprintf(name, sizeof name, "anim/level%d.ani", level);
    ok = write_file(dir, name, level_animation(level)) && ok;
  }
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
