// The briefing of each campaign level: its own map, read back from the
// level file just written and drawn cell by cell (ground, woods, water,
// walls and palisades, huts, roads and rock), in the full-screen picture
// (800 x 600) and in window 4's (640 x 460); and its tracks: the party's
// start, the side's flag, our route from the start over the level's own
// ground to what the orders send the party to, and an enemy patrol's round.
// Both pictures place the map's cells on the same pixels, so that one
// track file serves both.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "missions/briefing_tracks.h"
#include "missions/orders_screen.h"
#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/briefing_ways.h"
#include "tools/art/front_end.h"
#include "tools/art/graphics.h"
#include "tools/levels/british_levels.h"
#include "tools/levels/french_levels.h"
#include "world/cell_queries.h"
#include "world/level_file.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

namespace gen {
namespace {
// Its own namespace: the generator's files are compiled together.
namespace level_maps {

using briefing_ways::cell_xy;
using briefing_ways::gap_between;
using briefing_ways::walk;
using briefing_ways::water_tile;
using briefing_ways::xy_of;
using pixels = std::vector<std::uint8_t>;

// The item of powder: a hut's charge, or a fuse's trail of it.
constexpr int powder_item = 41;

// The frame round the map, a colour of its own.
constexpr int map_frame_colour = ramp_wood + 0;

int side_ramp(int level) { return level_side(level) == 1 ? ramp_blue : ramp_red; }

// ---- where the map stands ----

// The part both pictures show clear of the text's parchment and of the
// level's plaque in the top-left corner, by layout: the map beside the
// text or above it.
struct map_area {
  double x0, y0, x1, y1;
};

// How the map's cells fall on the pictures: cell (x, y) covers the pixels
// from (int(px(x)), int(py(y))) to before (int(px(x + 1)), int(py(y + 1))):
// whole pixels a cell where four or more fit, else the map as wide as it
// fits in whole pixels.
struct map_frame {
  double scale = 1, x0 = 0, y0 = 0;
  double px(double x) const { return x0 + scale * x; }
  double py(double y) const { return y0 + scale * y; }
  // The cell a pixel of the map shows.
  static int cell_along(double p, double origin, double scale) {
    int c = int(std::floor((p - origin) / scale));
    while (int(origin + scale * c) > int(p)) --c;
    while (int(origin + scale * (c + 1)) <= int(p)) ++c;
    return c;
  }
  cell_xy cell_at(double x, double y) const { return {cell_along(x, x0, scale), cell_along(y, y0, scale)}; }
};

map_frame fit(const map_area& a, int w, int h) {
  map_frame f;
  const double most = std::min({(a.x1 - a.x0) / w, (a.y1 - a.y0) / h, 12.0});
  f.scale = most >= 4 ? std::floor(most) : std::floor(most * w) / w;
  f.x0 = std::floor(a.x0 + ((a.x1 - a.x0) - f.scale * w) / 2);
  f.y0 = std::floor(a.y0 + ((a.y1 - a.y0) - f.scale * h) / 2);
  return f;
}

// The larger of the two fits: below the plaque or right of it.
map_frame frame_of(int level, int w, int h) {
  const bool beside = map_leaves_room(level);
  const double right = beside ? 332 : 630, bottom = beside ? 452 : 338;
  const map_frame below_plaque = fit({12, 70, right, bottom}, w, h);
  const map_frame beside_plaque = fit({84, 12, right, bottom}, w, h);
  return below_plaque.scale >= beside_plaque.scale ? below_plaque : beside_plaque;
}

// ---- the map's look ----

bool in_run(int code, int first, int last) { return code >= first && code <= last; }

// The colour a cell is drawn in, as the map's tiles look in play: water,
// woods, stone walls and rock, planks (bridges, palisades and gates),
// roofs, bare earth, fire, and the ground (snow on a winter level).
int cell_colour(int code, int region) {
  const bool snow = terrain_variant == 1;
  if (water_tile(code)) return snow && in_run(code, 797, 834) ? ramp_water + 6 : ramp_water + 4;
  if (region > 0 && region <= building_region_count) return ramp_red + 2;
  if (in_run(code, 433, 629)) return ramp_red + 2;
  if (in_run(code, 266, 426)) return snow ? ramp_leaf + 3 : ramp_leaf + 2;
  if (in_run(code, 427, 432)) return ramp_stone + 2;
  if (in_run(code, 630, 668)) return ramp_stone + 3;
  if (in_run(code, 669, 762) || in_run(code, 1509, 1535)) return ramp_wood + 4;
  if (in_run(code, 763, 796)) return ramp_red + 5;
  if (in_run(code, 835, 850)) return ramp_grey + 1;
  if (in_run(code, 852, 1081)) return ramp_stone + 5;
  if (in_run(code, 80, 148)) return ramp_ochre + 4;
  return snow ? ramp_snow + 6 : ramp_grass + 5;
}

// The text's parchment by layout, as the orders screen places its text.
void text_parchment(const canvas& c, int level, bool window4) {
  if (map_leaves_room(level)) {
    const int x0 = window4 ? 340 : 370, y0 = window4 ? 45 : 60;
    c.rect(x0, y0, c.w - 10, c.h - 40, ramp_ochre + 7);
    c.border(x0, y0, c.w - 10, c.h - 40, 3, ramp_wood + 1);
  } else {
    // In the window the parchment reaches down to the buttons' row: four
    // lines of orders.
    const int y0 = window4 ? 346 : 390, x0 = window4 ? 70 : 128;
    const int y1 = c.h - (window4 ? 38 : 50);
    c.rect(x0, y0, c.w - 60, y1, ramp_ochre + 7);
    c.border(x0, y0, c.w - 60, y1, 3, ramp_wood + 1);
  }
}

// The level in the planes drawn into a picture: the map in its frame,
// the side's border, the parchment and the level's number on its plaque.
pixels mission_map(int level, const map_frame& m, int w, int h, bool window4) {
  pixels p(std::size_t(w) * std::size_t(h), 0);
  const canvas c{p.data(), w, h};
  c.rect(0, 0, w - 1, h - 1, ramp_grass + 3);
  for (int y = 0; y < map_height; ++y)
    for (int x = 0; x < map_width; ++x) {
      const std::int32_t cell = y * map_width + x;
      c.rect(int(m.px(x)), int(m.py(y)), int(m.px(x + 1)) - 1, int(m.py(y + 1)) - 1,
             cell_colour(tile_plane[cell], region_plane[cell]));
      // Powder, a hut's charge or a fuse's trail, in black in the cell's middle.
      if (item_plane[cell] == powder_item)
        c.rect(int(m.px(x + 0.25)), int(m.py(y + 0.25)), int(m.px(x + 0.75)), int(m.py(y + 0.75)), black_index);
    }
  c.border(int(m.px(0)) - 2, int(m.py(0)) - 2, int(m.px(map_width)) + 1, int(m.py(map_height)) + 1, 2,
           map_frame_colour);
  c.border(0, 0, w - 1, h - 1, 6, side_ramp(level) + 3);
  text_parchment(c, level, window4);
  c.rect(12, 12, 76, 62, ramp_ochre + 7);
  c.border(12, 12, 76, 62, 3, side_ramp(level) + 3);
  c.number(20, 20, level, 6, side_ramp(level) + 2);
  return p;
}

// ---- what the orders send the party to ----

// The party's start: its leader's cell, else the flag.
cell_xy start_of() {
  const unit_record& leader = unit_table[0];
  if (leader.status == 0 && cell_in_map(leader.cell)) return xy_of(leader.cell);
  for (std::int32_t c = 0; c < map_cell_count; ++c)
    if (tile_plane[c] == 851) return xy_of(c);
  return {map_width / 2, map_height / 2};
}

// The start marker's cell (the flag the party comes back to), else the start.
cell_xy flag_of() {
  for (std::int32_t c = 0; c < map_cell_count; ++c)
    if (tile_plane[c] == 851) return xy_of(c);
  return start_of();
}

bool present_person(int s, int side) {
  const unit_record& u = unit_table[std::size_t(s)];
  return u.status == 0 && u.side == side && cell_in_map(u.cell);
}

// The person of ours who waits to join the party (task 53), but a side
// hero who walks with it from the start (marked 100).
bool joiner(cell_xy* at) {
  for (int s = 1; s < 8; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (present_person(s, 0) && u.task == 53 && u.inside_state != 100) {
      *at = xy_of(u.cell);
      return true;
    }
  }
  return false;
}

// The enemy a walker from the start reaches first.
bool nearest_enemy(cell_xy start, cell_xy* at) {
  const walk w = briefing_ways::walk_from(start.y * map_width + start.x, false);
  int best = -1;
  for (int s = std::max(first_npc_slot, 0); s < std::min(people_count, 100); ++s) {
    if (!present_person(s, 1)) continue;
    const cell_xy e = xy_of(unit_table[std::size_t(s)].cell);
    const std::int32_t near = briefing_ways::reached_near(w, e);
    if (near < 0 || water_tile(tile_plane[unit_table[std::size_t(s)].cell])) continue;  // not a boat's crew
    const int steps = w.length[std::size_t(near)] + 40 * gap_between(xy_of(near), e);
    if (best < 0 || steps < best) {
      best = steps;
      *at = e;
    }
  }
  return best >= 0;
}

// The allies' middle (the people of side 3 the party is sent to hold with).
bool allies(cell_xy* at) {
  int n = 0, sx = 0, sy = 0;
  for (int s = std::max(first_npc_slot, 0); s < std::min(people_count, 100); ++s) {
    if (!present_person(s, 3)) continue;
    const cell_xy a = xy_of(unit_table[std::size_t(s)].cell);
    sx += a.x;
    sy += a.y;
    ++n;
  }
  if (n == 0) return false;
  *at = {sx / n, sy / n};
  return true;
}

bool item_cell(int item, cell_xy* at) {
  for (std::int32_t c = 0; c < map_cell_count; ++c)
    if (item_plane[c] == item) {
      *at = xy_of(c);
      return true;
    }
  return false;
}

// What a level's orders send the party to, in the order they tell it.
// `gate`: a cell of a shut gate the party opens, and walks through on.
enum class goal_kind { enemy, joiner, allies, item, cell, gate, home, east_of_village };
struct goal {
  goal_kind kind;
  int item = 0;
  cell_xy cell{0, 0};
};
constexpr int powder_charge = powder_item, matches = 23, message = 8;

std::vector<goal> goals_of(int level) {
  using k = goal_kind;
  switch (level) {
    case 0: return {{k::item, powder_charge}};  // the hut of the charge, past the first lessons
    case 4: return {{k::cell, 0, {(level4_house_x0 + level4_house_x1) / 2, (level4_house_y0 + level4_house_y1) / 2}}};
    case 5: return {{k::allies}};  // the farm
    case 6: return {{k::cell, 0, {level6_picket[1].x, level6_picket[1].y}}};
    case 7: return {{k::cell, 0, {level7_cannon_x, level7_cannon_y}}};
    case 9: return {{k::item, powder_charge}};
    case 17: return {{k::cell, 0, {level17_marker_x, level17_gate_row - 1}}};  // one man out before the gate
    case 18:
      return {{k::cell, 0, {level18_key_x, level18_key_y}},
              {k::gate, 0, {level18_small_gate_x, level18_small_gate_y}},
              {k::cell, 0, {xy_of(unit_table[level18_commander_slot].cell)}}};
    case 20: return {{k::east_of_village}, {k::joiner}};  // up the track's east side, into the church
    case 22: return {{k::joiner}, {k::cell, 0, {level22_fuse_x0, level22_fuse_y}}};
    case 23: return {{k::cell, 0, {level23_guide_x, level23_guide_y}}};  // behind the guide to the woods' edge
    case 24: return {{k::item, matches}, {k::item, powder_charge}};
    case 27: return {{k::item, message}};
    case 30:  // up through the woods east of the flag, then the enemy nearest them
      return {{k::cell, 0, {(level30_woods_x0 + level30_woods_x1) / 2, (level30_woods_y0 + level30_woods_y1) / 2}},
              {k::enemy}};
    case 36: return {{k::home}};  // the fort the party holds
    case 8:
    case 10:
    case 11:
    case 14:
    case 28:
    case 31: return {{k::joiner}};
    default: return {{k::enemy}};
  }
}

bool resolve(const goal& g, cell_xy start, cell_xy* at) {
  switch (g.kind) {
    case goal_kind::enemy: return nearest_enemy(start, at);
    case goal_kind::joiner: return joiner(at);
    case goal_kind::allies: return allies(at);
    case goal_kind::item: return item_cell(g.item, at);
    case goal_kind::cell:
    case goal_kind::gate:
      *at = g.cell;
      if (g.cell.x < 0 || g.cell.y < 0 || g.cell.x >= map_width || g.cell.y >= map_height) return false;
      if (g.kind == goal_kind::gate) briefing_ways::open_cell(g.cell.y * map_width + g.cell.x);
      return true;
    case goal_kind::east_of_village: {
      // Beside the village's corner, on the row of the person the party joins.
      cell_xy j{};
      if (!joiner(&j)) return false;
      *at = {std::min(level20_clock_x1 + 2, map_width - 2), j.y};
      return true;
    }
    case goal_kind::home: *at = start; return true;
  }
  return false;
}

// ---- the tracks ----

// The direction (0..7: S, SW, W, NW, N, NE, E, SE) nearest to a heading.
std::uint8_t direction_of(double dx, double dy) {
  if (dx == 0 && dy == 0) return 0;
  const int octant = int(std::lround(std::atan2(dy, dx) / (3.14159265358979 / 4)));  // 0 east, 2 south
  static constexpr std::uint8_t by_octant[8] = {6, 7, 0, 1, 2, 3, 4, 5};             // from east, clockwise
  return by_octant[std::size_t((octant + 8) % 8)];
}

void icon(briefing_track& t, std::uint8_t type, double x, double y, int delay) {
  t.type = type;
  t.anim_delay = std::int16_t(delay);
  t.duration = -1;  // never erased
  // The icon's picture is 25 x 25, its middle on the point.
  t.icon_x = std::int16_t(std::lround(x) - 12);
  t.icon_y = std::int16_t(std::lround(y) - 12);
}

// A line of arrows along the cells' middles, one every `spacing` pixels,
// leaving `gap` pixels clear at each end for the icons there; false when
// the way is too short for an arrow.
bool route_along(briefing_track& t, std::uint8_t type, const map_frame& m, const std::vector<cell_xy>& cells,
                 double spacing, double gap) {
  if (cells.size() < 2) return false;
  std::vector<double> at_x, at_y, along{0};
  for (const cell_xy& c : cells) {
    at_x.push_back(m.px(c.x + 0.5));
    at_y.push_back(m.py(c.y + 0.5));
  }
  for (std::size_t i = 1; i < cells.size(); ++i)
    along.push_back(along.back() + std::hypot(at_x[i] - at_x[i - 1], at_y[i] - at_y[i - 1]));
  const double length = along.back() - 2 * gap;
  if (length < 0) return false;
  const int points = std::clamp(int(length / spacing) + 1, 1, briefing_track_points);
  t = briefing_track{};
  t.type = type;
  t.last_point = std::int16_t(points - 1);
  std::size_t leg = 1;
  for (int k = 0; k < points; ++k) {
    const double d = gap + (points > 1 ? length * k / (points - 1) : length / 2);
    while (leg + 1 < along.size() && along[leg] < d) ++leg;
    const double f = along[leg] > along[leg - 1] ? (d - along[leg - 1]) / (along[leg] - along[leg - 1]) : 0;
    double x = std::round(at_x[leg - 1] + f * (at_x[leg] - at_x[leg - 1]));
    double y = std::round(at_y[leg - 1] + f * (at_y[leg] - at_y[leg - 1]));
    // Between two cells of a diagonal step the point may fall on a third:
    // it goes to the nearer of the two.
    const cell_xy under = m.cell_at(x, y);
    if (!(under == cells[leg - 1]) && !(under == cells[leg])) {
      const std::size_t c = f < 0.5 ? leg - 1 : leg;
      x = std::floor(at_x[c]);
      y = std::floor(at_y[c]);
    }
    // The heading over a few cells either side, not the last step's.
    const std::size_t back = leg >= 3 ? leg - 3 : 0, ahead = std::min(leg + 2, cells.size() - 1);
    briefing_point& p = t.points[std::size_t(k)];
    p.x = std::int16_t(std::lround(x) - 12);
    p.y = std::int16_t(std::lround(y) - 12);
    p.direction = direction_of(at_x[ahead] - at_x[back], at_y[ahead] - at_y[back]);
  }
  return true;
}

// The first man of each band of enemies (men within four cells of one
// another): his cell, and the cell he is sent to when it lies elsewhere on
// the map (a gate the band marches on), else `otherwise`.
struct band {
  cell_xy at, bound_for;
};
std::vector<band> enemy_bands(cell_xy otherwise) {
  std::vector<band> bands;
  for (int s = std::max(first_npc_slot, 0); s < std::min(people_count, 100); ++s) {
    if (!present_person(s, 1)) continue;
    const unit_record& u = unit_table[std::size_t(s)];
    const cell_xy e = xy_of(u.cell);
    if (std::any_of(bands.begin(), bands.end(), [&](const band& b) { return gap_between(b.at, e) <= 4; })) continue;
    const bool sent = cell_in_map(u.target_cell) && u.target_cell != u.cell;
    bands.push_back({e, sent ? xy_of(u.target_cell) : otherwise});
  }
  return bands;
}

// An enemy patrol's round through its points, the one walking nearest the
// party's way.
std::vector<cell_xy> patrol_round(const std::vector<cell_xy>& our_way) {
  std::vector<cell_xy> best;
  int best_gap = 0;
  for (int s = std::max(first_npc_slot, 0); s < std::min(people_count, 100); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    const int n = std::min<int>(u.patrol_state, patrol_point_slots);
    if (!present_person(s, 1) || u.task != 2 || n < 2) continue;
    std::vector<cell_xy> corners;
    for (int k = 0; k < n; ++k)
      if (cell_in_map(u.patrol_points[k].cell)) corners.push_back(xy_of(u.patrol_points[k].cell));
    if (corners.size() < 2) continue;
    int gap = 1 << 30;
    for (const cell_xy& c : corners)
      for (const cell_xy& w : our_way) gap = std::min(gap, std::abs(c.x - w.x) + std::abs(c.y - w.y));
    if (!best.empty() && gap >= best_gap) continue;
    // The straight legs between the corners, cell by cell, back to the first.
    best.clear();
    corners.push_back(corners.front());
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
      const cell_xy a = corners[i], b = corners[i + 1];
      const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
      for (int t = 0; t < steps || (t == 0 && i + 2 == corners.size()); ++t)
        best.push_back({a.x + (b.x - a.x) * t / std::max(steps, 1), a.y + (b.y - a.y) * t / std::max(steps, 1)});
    }
    best_gap = gap;
  }
  return best;
}

// The level's tracks: our route leg by leg (each on from where the last
// ended), the start, the waypoints of a route of several legs (arrival
// marks), the objective, the side's flag and an enemy patrol's round.
std::vector<std::uint8_t> level_animation(int level, const map_frame& m) {
  briefing_tracks.fill(briefing_track{});
  const cell_xy start = start_of(), flag = flag_of();
  const double spacing = 18, gap = 13;
  const auto mid_x = [&](cell_xy c) { return m.px(c.x + 0.5); };
  const auto mid_y = [&](cell_xy c) { return m.py(c.y + 0.5); };
  std::size_t track = 0;
  cell_xy from = start;
  std::vector<cell_xy> whole_way{start};
  std::vector<cell_xy> marks;
  for (const goal& g : goals_of(level)) {
    cell_xy to{};
    if (!resolve(g, from, &to) || track + 6 > briefing_tracks.size()) continue;
    const std::vector<cell_xy> cells = briefing_ways::way(from, to);
    if (route_along(briefing_tracks[track], TRACK_OUR_ROUTE, m, cells, spacing, gap)) ++track;
    whole_way.insert(whole_way.end(), cells.begin(), cells.end());
    marks.push_back(to);
    from = cells.empty() ? from : cells.back();
  }
  const std::vector<cell_xy> round = patrol_round(whole_way);
  if (route_along(briefing_tracks[track], TRACK_THEIR_ROUTE, m, round, spacing, 0)) ++track;
  // A place the party holds: each band of the enemy's marches on it, or on
  // the gate it is sent to.
  if (goals_of(level).front().kind == goal_kind::home)
    for (const band& b : enemy_bands(start))
      if (track + 4 < briefing_tracks.size() && route_along(briefing_tracks[track], TRACK_THEIR_ROUTE, m,
                                                            briefing_ways::way(b.at, b.bound_for), spacing, gap))
        ++track;
  icon(briefing_tracks[track++], TRACK_START_POINT, mid_x(start), mid_y(start), 10);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const bool last = i + 1 == marks.size();
    icon(briefing_tracks[track++], last ? TRACK_MISSION_GOAL : TRACK_ARRIVAL_POINT, mid_x(marks[i]), mid_y(marks[i]),
         40 + 30 * int(i));
  }
  // The flag stands on the marker, its pole's foot on the cell.
  icon(briefing_tracks[track++], level_side(level) == 1 ? TRACK_FRENCH_FLAG : TRACK_BRITISH_FLAG, mid_x(flag) + 7,
       mid_y(flag) - 10, 5);
  current_track = 0;
  std::vector<std::uint8_t> file = encode_briefing_tracks();
  briefing_tracks.fill(briefing_track{});
  briefing_ways::shut_opened_cells();
  return file;
}

bool read_level(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return in.good() || in.eof() ? decode_level_file(bytes, 0) == level_decode::ok : false;
}

}  // namespace level_maps
}  // namespace

bool write_level_briefings(const std::string& dir) {
  using namespace level_maps;
  const auto pal = picture_palette();
  init_tile_attributes();
  // Reading the levels back changes the world's values: they are put back.
  const std::uint8_t kept_base_mode = base_mode, kept_side = local_side(), kept_variant = terrain_variant;
  const std::int32_t kept_level = level_number, kept_width = map_width, kept_height = map_height,
                     kept_cells = map_cell_count;
  base_mode = 0;
  ignored_unit = no_unit;
  path_avoid_flags = 0;
  bool ok = true;
  char name[64];
  for (int level = 0; level <= 36; ++level) {
    std::snprintf(name, sizeof name, "/leveldat/level%d.lev", level);
    if (!read_level(dir + name)) {
      std::fprintf(stderr, "ksn-gen: cannot read back %s\n", name + 1);
      ok = false;
      continue;
    }
    const map_frame m = frame_of(level, map_width, map_height);
    std::snprintf(name, sizeof name, "maps/orders%d.pcx", level);
    ok = write_file(dir, name, pcx_file(800, 600, mission_map(level, m, 800, 600, false), pal)) && ok;
    std::snprintf(name, sizeof name, "maps/map%d.pcx", level);
    ok = write_file(dir, name, pcx_file(640, 460, mission_map(level, m, 640, 460, true), pal)) && ok;
    std::snprintf(name, sizeof name, "anim/level%d.ani", level);
    ok = write_file(dir, name, level_animation(level, m)) && ok;
  }
  clear_generated_world();
  base_mode = kept_base_mode;
  set_local_side(kept_side);
  terrain_variant = kept_variant;
  level_number = kept_level;
  map_width = kept_width;
  map_height = kept_height;
  map_cell_count = kept_cells;
  return ok;
}

}  // namespace gen
