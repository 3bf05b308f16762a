// The sprites of the map view: one set per unit type (people in their
// side's colour with a bright mark toward their facing, animals, the
// cannon, the chest), the cannon fire, and the fog,
// smoke, item, flag, skill and gesture sheets. Index 0 is transparent round
// every figure; pixel (12, 13) of a figure holds a mark of its set and pixel
// (12, 14) one of its frame.
#include <cmath>
#include <cstring>

#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/art/canvas.h"
#include "tools/art/pictograms.h"
#include "view/unit_sprite_sets.h"

namespace gen {
namespace {

using frame25 = std::array<std::uint8_t, 625>;

bool is_armed(int type) { return is_armed_soldier_type(type) != 0; }

// The coat of each kind of person: the side's colour.
int coat_ramp(int type) {
  switch (type) {
    case 0:
    case 1:
    case 24:
    case 39:
    case 40: return ramp_red;  // British
    case 2:
    case 3:
    case 25:
    case 41:
    case 42:
    case 44: return ramp_blue;  // French, their militia too
    case 4:
    case 30:
    case 51:
    case 52: return ramp_leaf;  // scouts
    case 31:
    case 32: return ramp_stone;  // monsters
    default: return (type >= 5 && type <= 13) || (type >= 46 && type <= 50) ? ramp_ochre : ramp_purple;
  }
}

bool is_animal(int type) { return (type >= 19 && type <= 23) || (type >= 34 && type <= 38); }

void stamp(const canvas& c, int type, int frame) {
  c.set(12, 13, mark_base + type % 54);
  c.set(12, 14, mark_base + 54 + frame % 61);
}

void view_person(const canvas& c, int type, int frame) {
  const int coat = coat_ramp(type);
  const bool armed = is_armed(type);
  const int dead = armed ? 96 : 80;
  if (frame == dead) {
    c.rect(4, 14, 18, 19, coat + 3);
    c.disc(21, 16.5, 2.6, ramp_skin + 4);
    c.rect(7, 18, 11, 20, ramp_red + 1);
    stamp(c, type, frame);
    return;
  }
  int facing = 0, step = 1;
  bool aiming = false, firing = false, arms_up = false;
  if (frame < 48) {
    facing = frame / 3;
    step = frame % 3;
  } else if (frame < 64) {
    facing = ((frame - 48) / 2) * 2;
    arms_up = true;
  } else if (frame < 80) {
    facing = frame - 64;
    aiming = true;
  } else {
    facing = (frame - 80) % 16;
    aiming = firing = true;
  }
  double dx = 0, dy = 0;
  direction16(facing, &dx, &dy);
  // Legs by step, torso in the coat colour, head, and the facing mark.
  const int lift = step == 0 ? 2 : step == 2 ? -2 : 0;
  c.rect(9, 17, 11, 22 - std::max(lift, 0), ramp_grey + 1);
  c.rect(13, 17, 15, 22 + std::min(lift, 0), ramp_grey + 1);
  c.rect(8, 9, 16, 17, coat + 5);
  c.rect(8, 9, 16, 9, coat + 2);
  c.disc(12, 5.5, 3.2, ramp_skin + 5);
  if (arms_up) {
    c.line(8, 10, 5, 3, coat + 6, 2);
    c.line(16, 10, 19, 3, coat + 6, 2);
  }
  if (aiming) c.line(12 + 3 * dx, 12 + 3 * dy, 12 + 11 * dx, 12 + 11 * dy, ramp_grey + 2, 2);
  if (firing) c.disc(12 + 12 * dx, 12 + 12 * dy, 2.2, ramp_yellow + 7);
  c.line(12, 12, 12 + 7 * dx, 12 + 7 * dy, ramp_yellow + 7, 2);
  stamp(c, type, frame);
}

int animal_ramp(int type) {
  switch (type) {
    case 19: return ramp_fur;  // bear
    case 21:
    case 20: return ramp_wood;  // deer, beaver
    case 22:
    case 35: return ramp_grey;  // eagle, bat
    case 36:
    case 37: return ramp_leaf;   // alligator, snake
    default: return ramp_stone;  // racoon, rats, wolf
  }
}

void animal(const canvas& c, int type, int frame) {
  const int ramp = animal_ramp(type);
  const int dead = type == 19 || type == 37 ? 48 : type == 22 ? 120 : type == 38 ? 180 : 24;
  const double size = type == 34 || type == 35 || type == 23 ? 0.6 : type == 19 ? 1.15 : 1.0;
  if (frame == dead) {
    c.ellipse(12, 17, 9 * size, 3.5 * size, 0, ramp + 2);
    c.rect(9, 18, 13, 20, ramp_red + 1);
    stamp(c, type, frame);
    return;
  }
  const int facing8 = (frame / 3) % 8, step = frame % 3;
  double dx = 0, dy = 0;
  direction16(facing8 * 2, &dx, &dy);
  const double angle = std::atan2(dy, dx);
  if (type == 37) {
    c.line(12 - 8 * dx, 13 - 8 * dy, 12 + 8 * dx, 13 + 8 * dy, ramp + 5, 2);
  } else {
    c.ellipse(12, 13, 8 * size, 4.5 * size, angle, ramp + 4);
  }
  if (type == 22 || type == 35) {
    // Wings, beating with the step.
    const double spread = step == 1 ? 10 : 7;
    c.line(12, 13, 12 - spread * dy, 13 + spread * dx, ramp + 3, 2);
    c.line(12, 13, 12 + spread * dy, 13 - spread * dx, ramp + 3, 2);
  } else if (type != 37) {
    const double off = step == 1 ? 1.5 : -1.5;
    c.disc(12 + 3 * dx - 4 * dy + off * dx, 13 + 3 * dy + 4 * dx + off * dy, 1.3 * size, ramp + 1);
    c.disc(12 - 3 * dx + 4 * dy - off * dx, 13 - 3 * dy - 4 * dx - off * dy, 1.3 * size, ramp + 1);
  }
  c.disc(12 + 8 * size * dx, 13 + 8 * size * dy, 2.5 * size, ramp + 6);
  c.disc(12 + 9.5 * size * dx, 13 + 9.5 * size * dy, 0.8, ramp_yellow + 7);
  stamp(c, type, frame);
}

void cannon(const canvas& c, int frame) {
  const int facing8 = (frame / 3) % 8;
  double dx = 0, dy = 0;
  direction16(facing8 * 2, &dx, &dy);
  c.disc(12 - 5 * dy, 13 + 5 * dx, 3, ramp_wood + 2);
  c.disc(12 + 5 * dy, 13 - 5 * dx, 3, ramp_wood + 2);
  c.line(12 - 4 * dx, 13 - 4 * dy, 12 + 10 * dx, 13 + 10 * dy, ramp_grey + 1, 3);
  stamp(c, 53, frame);
}

void chest(const canvas& c) {
  c.rect(5, 9, 19, 20, ramp_wood + 4);
  c.rect(5, 9, 19, 11, ramp_wood + 2);
  c.rect(11, 13, 13, 16, ramp_yellow + 6);
  stamp(c, 54, 0);
}

// Bayer 4 x 4 thresholds (0 to 15).
constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// The sides of a fog frame's edges: north, west, east, south.
enum : int { fog_n = 1, fog_w = 2, fog_e = 4, fog_s = 8 };
// Frames 3 to 14 (a seen cell's light edge toward cells not seen) and 15 to
// 26 (an explored cell's dark edge toward unexplored ones) in the same
// order; frames 27 to 50: a seen cell's dark edge toward unexplored cells
// (first) and its light edge toward the others unseen (second).
constexpr int edge_sides[12] = {fog_n | fog_w | fog_s,
                                fog_w,
                                fog_n | fog_w,
                                fog_n,
                                fog_n | fog_e,
                                fog_e,
                                fog_n | fog_e | fog_s,
                                fog_e | fog_s,
                                fog_s,
                                fog_w | fog_e | fog_s,
                                fog_w | fog_s,
                                fog_n | fog_w | fog_e};
constexpr int explored_edges[24][2] = {{fog_n | fog_w | fog_s, 0},
                                       {fog_w, 0},
                                       {fog_n | fog_w, 0},
                                       {fog_n, 0},
                                       {fog_n | fog_e, 0},
                                       {fog_e, 0},
                                       {fog_n | fog_e | fog_s, 0},
                                       {fog_e | fog_s, 0},
                                       {fog_s, 0},
                                       {fog_w | fog_e | fog_s, 0},
                                       {fog_w | fog_s, 0},
                                       {fog_n | fog_w | fog_e, 0},
                                       {fog_e, fog_n | fog_s},
                                       {fog_w, fog_s},
                                       {0, 0},
                                       {fog_s, fog_w | fog_e},
                                       {fog_w, fog_n},
                                       {fog_e, fog_n},
                                       {0, 0},
                                       {fog_e, fog_s},
                                       {fog_s, fog_w},
                                       {fog_s, fog_e},
                                       {fog_n, fog_w},
                                       {fog_n, fog_e}};

// Within 6 pixels of one of the sides.
bool near_side(int x, int y, int sides) {
  return ((sides & fog_n) && y < 6) || ((sides & fog_s) && y >= 19) || ((sides & fog_w) && x < 6) ||
         ((sides & fog_e) && x >= 19);
}

// The fog: frame 0 unexplored (all dark), frames 1 and 2 the dithers of
// explored cells (they differ, so the checkerboard shows), then the edge
// frames: a band on each side their mask names, so shots show the edges.
std::vector<std::uint8_t> fog_sheet() {
  return frames(51, 25, 25, [](const canvas& c, int f) {
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) {
        const bool dither = bayer[y % 4][x % 4] < 9, light = bayer[y % 4][x % 4] < 5;
        if (f == 0) {
          c.set(x, y, ramp_grey);
        } else if (f <= 2) {
          if (f == 2 ? bayer[(y + 2) % 4][(x + 1) % 4] < 9 : dither) c.set(x, y, ramp_grey);
        } else if (f <= 14) {
          if (light && near_side(x, y, edge_sides[f - 3])) c.set(x, y, ramp_grey + 1);
        } else if (f <= 26) {
          if (near_side(x, y, edge_sides[f - 15])) c.set(x, y, ramp_grey);
          else if (dither) c.set(x, y, ramp_grey);
        } else {
          const auto& e = explored_edges[f - 27];
          if (near_side(x, y, e[0])) c.set(x, y, ramp_grey);
          else if (light && near_side(x, y, e[1])) c.set(x, y, ramp_grey + 1);
        }
      }
  });
}

// Smoke puffs (grey, by frame), muzzle smoke (frames facing + 16 k), the
// cannons' muzzle flashes (frames 80 to 103) and the hit flash (frames 110
// to 115, red).
std::vector<std::uint8_t> smoke_sheet() {
  return frames(116, 25, 25, [](const canvas& c, int f) {
    if (f >= 80 && f <= 103) {
      // A cannon's muzzle flash: six frames for each of the four ways it
      // fires (west, north, east, south), growing then fading.
      const int way = (f - 80) / 6, step = (f - 80) % 6;
      static constexpr double dx[4] = {-1, 0, 1, 0}, dy[4] = {0, -1, 0, 1};
      const double r = 2 + (step < 3 ? step * 2.5 : (5 - step) * 2.0);
      c.disc(12 + 6 * dx[way], 12 + 6 * dy[way], r + 1.5, ramp_red + 6);
      c.disc(12 + 6 * dx[way], 12 + 6 * dy[way], r, ramp_yellow + 7);
      return;
    }
    if (f >= 110) {
      const double r = 3 + (f - 110);
      c.disc(12, 12, r, ramp_red + 6);
      c.disc(12, 12, r / 2, ramp_yellow + 7);
      return;
    }
    double dx = 0, dy = 0;
    direction16(f % 16, &dx, &dy);
    const int k = (f / 16) % 7;
    c.disc(12 + 9 * dx, 12 + 9 * dy, 1.5 + k, ramp_grey + 6 - std::min(k, 5));
  });
}

// Items on the ground and in the bag: the item's picture outlined in a
// dark shade so that it stands out on grass and snow; the night variant
// darkens it.
std::vector<std::uint8_t> item_sheet(int variant) {
  return frames(70, 25, 25, [variant](const canvas& c, int f) {
    const pictogram p = outlined(item_pictogram(f));
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) {
        std::uint8_t v = p[std::size_t(y * 25 + x)];
        if (variant == 2 && v >= ramp_grass && v < ramp_grass + 15 * 8) v = std::uint8_t(darker_shade(v, 3));
        c.set(x, y, v);
      }
  });
}

// The exit marker: one flag over the 2 x 2 cells the marker fills (kind 0
// top left, 1 top right, 2 bottom left on the marker cell, 3 bottom right),
// in 7 phases of its waving cloth; the pole stands in the left column on a
// stone.
std::vector<std::uint8_t> flag_sheet(int cloth) {
  return frames(28, 25, 25, [cloth](const canvas& c, int f) {
    const int phase = f / 4, kind = f % 4;
    const int ox = kind % 2 == 0 ? 0 : -25, oy = kind < 2 ? 0 : -25;  // this cell in the 50 x 50 flag
    c.rect(ox + 18, oy + 4, ox + 20, oy + 44, ramp_wood + 2);
    c.disc(ox + 19, oy + 3, 2.5, ramp_yellow + 6);
    for (int x = 21; x < 46; ++x) {
      const int wave = int(std::lround(2.0 * std::sin((x + 2 * phase) * 0.35)));
      c.rect(ox + x, oy + 6 + wave, ox + x, oy + 21 + wave, cloth + (x / 6 % 2 == 0 ? 5 : 3));
    }
    c.disc(ox + 19, oy + 45, 2.5, ramp_stone + 3);  // a stone at its foot, the marker's cross left clear
  });
}

// Skill and gesture sheets: five frames per type, a figure with sparks.
std::vector<std::uint8_t> gesture_sheet(const std::vector<int>& types, int spark) {
  return frames(int(types.size()) * 5, 25, 25, [&](const canvas& c, int f) {
    view_person(c, types[std::size_t(f / 5)], 48 + (f % 5) % 2);
    for (int i = 0; i < 4; ++i) {
      const double a = (f % 5) * 0.7 + i * 1.57;
      c.disc(12 + 9 * std::cos(a), 9 + 7 * std::sin(a), 1.0, spark);
    }
  });
}

struct set_file {
  const char* path;
  int type;
};

constexpr set_file unit_files[] = {
    {"men/redcoats.vgk", 0},
    {"men/reds_off.vgk", 1},
    {"men/french.vgk", 2},
    {"men/fre_off.vgk", 3},
    {"men/vasker.vgk", 4},
    {"men/indian1.vgk", 5},
    {"men/indian2.vgk", 6},
    {"men/indian3.vgk", 7},
    {"men/indian4.vgk", 8},
    {"men/indian5.vgk", 9},
    {"men/indian6.vgk", 10},
    {"men/indian7.vgk", 11},
    {"men/ind_wom1.vgk", 12},
    {"men/ind_wom2.vgk", 13},
    {"men/settlers.vgk", 14},
    {"men/women1.vgk", 15},
    {"men/women2.vgk", 16},
    {"men/women3.vgk", 17},
    {"men/settler2.vgk", 18},
    {"men/bear.vgk", 19},
    {"16bitvgk/beaver.vgk", 20},
    {"men/deer.vgk", 21},
    {"men/eagle.vgk", 22},
    {"men/racoon.vgk", 23},
    {"men/redcoat2.vgk", 24},
    {"men/french2.vgk", 25},
    {"men/clergy.vgk", 26},
    {"men/ladies4.vgk", 27},
    {"men/taverner.vgk", 28},
    {"men/farmer.vgk", 29},
    {"men/bvasker.vgk", 30},
    {"men/zombie.vgk", 31},
    {"men/werewolf.vgk", 32},
    {"men/trader.vgk", 33},
    {"men/rats.vgk", 34},
    {"men/bat.vgk", 35},
    {"16bitvgk/aligator.vgk", 36},
    {"men/snakemov.vgk", 37},
    {"men/wolf.vgk", 38},
    {"men/subs/redprivt.vgk", 39},
    {"men/subs/redsharp.vgk", 40},
    {"men/subs/frenpriv.vgk", 41},
    {"men/subs/fresharp.vgk", 42},
    {"men/subs/trader1.vgk", 43},
    {"men/subs/militia2.vgk", 44},
    {"men/subs/villager.vgk", 45},
    {"men/subs/ind_med.vgk", 46},
    {"men/subs/indinew2.vgk", 47},
    {"men/subs/indi_axe.vgk", 48},
    {"men/subs/indchief.vgk", 49},
    {"men/subs/ind_wom5.vgk", 50},
    {"men/subs/bvasker3.vgk", 51},
    {"men/subs/vasker3.vgk", 52},
    {"vgk/cannon.vgk", 53},
    // The 256-colour program's own files for the beaver and the alligator.
    {"men/beaver.vgk", 20},
    {"men/beavern.vgk", 20},
    {"men/aligator.vgk", 36},
};

}  // namespace

std::array<std::uint8_t, 625> unit_frame(int type, int frame) {
  frame25 f{};
  const canvas c{f.data(), 25, 25};
  if (type == 54) chest(c);
  else if (type == 53) cannon(c, frame);
  else if (is_animal(type)) animal(c, type, frame);
  else view_person(c, type, frame);
  return f;
}

std::vector<std::uint8_t> unit_set(int type, std::uint32_t bytes) {
  std::vector<std::uint8_t> out(bytes, 0);
  for (std::uint32_t at = 0, frame = 0; at < bytes; at += 625, ++frame) {
    const frame25 f = unit_frame(type, int(frame));
    std::memcpy(out.data() + at, f.data(), std::min<std::uint32_t>(625, bytes - at));
  }
  return out;
}

bool write_view_art(const std::string& dir) {
  bool ok = true;
  for (const set_file& s : unit_files) ok = write_file(dir, s.path, unit_set(s.type, unit_set_bytes(s.type))) && ok;
  const frame25 box = unit_frame(54, 0);
  ok = write_file(dir, "vgk/chest.vgk", std::vector<std::uint8_t>(box.begin(), box.end())) && ok;
  ok = write_file(dir, "vgk/canfire.vgk",
                  frames(40, 75, 75,
                         [](const canvas& c, int f) {
                           double dx = 0, dy = 0;
                           direction16((f / 5) * 2, &dx, &dy);
                           const double r = 6 + 4 * (f % 5);
                           c.disc(37 + 22 * dx, 37 + 22 * dy, r, ramp_ochre + 7);
                           c.disc(37 + 22 * dx, 37 + 22 * dy, r / 2, ramp_yellow + 7);
                         })) &&
       ok;
  ok = write_file(dir, "vgk/cloud2.vgk", fog_sheet()) && ok;
  ok = write_file(dir, "vgk/smoke.vgk", smoke_sheet()) && ok;
  ok = write_file(dir, "vgk/objects.vgk", item_sheet(0)) && ok;
  ok = write_file(dir, "vgk/objectsn.vgk", item_sheet(1)) && ok;
  ok = write_file(dir, "vgk/objectni.vgk", item_sheet(2)) && ok;
  ok = write_file(dir, "vgk/eflag.vgk", flag_sheet(ramp_red)) && ok;
  ok = write_file(dir, "vgk/fflag.vgk", flag_sheet(ramp_blue)) && ok;
  ok = write_file(dir, "vgk/skill.vgk",
                  gesture_sheet({0, 2, 3, 1, 4, 18, 14, 28, 12, 13, 5, 6, 7, 8, 9, 10}, ramp_yellow + 7)) &&
       ok;
  ok = write_file(dir, "vgk/magic2.vgk", gesture_sheet({15, 12, 13, 5, 6, 7, 8, 9, 10}, ramp_purple + 7)) && ok;
  return write_combat_art(dir) && ok;
}

}  // namespace gen
