// The 16-bit tile sheets of the map: ground, cave floors, the foreground of
// trees and the floors under lifted roofs, painted by tile code so that a
// picture of the view reads at a glance, and the animations of the ground,
// the waters, the caves' light stones and burning ground. Each ground or
// floor frame carries its code in the lowest blue bit of its first eleven
// pixels.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tools/art/art.h"

namespace gen {
namespace {

enum class sheet_kind {
  ground,
  cave,
  lava,
  foreground,
  floor,
  terrain_anim,
  bridge_anim,
  water_anim,
  edge_anim,
  cave_edge_anim,
  cave_water_anim,
  cave_lava_anim,
  light_stone_anim,
  burning_anim
};
enum class pattern { plain, bricks, shingles, waves, planks, marker, flames, rock, barrel, mouth, light_stone, crown };

struct look {
  int r, g, b;
  pattern p;
};

struct sheet_info {
  const char* path;
  sheet_kind kind;
  int variant;  // 0 normal, 1 snow, 2 night
};

constexpr sheet_info painted_sheets[] = {
    {"tiles/grass.vgk", sheet_kind::ground, 0},
    {"tiles/grasss.vgk", sheet_kind::ground, 1},
    {"tiles/grassn.vgk", sheet_kind::ground, 2},
    {"16bitvgk/caveall4.vgk", sheet_kind::cave, 0},
    {"16bitvgk/cavelav2.vgk", sheet_kind::lava, 0},
    {"16bitvgk/trees.vgk", sheet_kind::foreground, 0},
    {"16bitvgk/treess.vgk", sheet_kind::foreground, 1},
    {"16bitvgk/treen.vgk", sheet_kind::foreground, 2},
    {"16bitvgk/hutfloor.vgk", sheet_kind::floor, 0},
    {"16bitvgk/hutflsn.vgk", sheet_kind::floor, 1},
    {"16bitvgk/hutfln.vgk", sheet_kind::floor, 2},
    // The animation sheets: each frame is its tile in one phase.
    {"16bitvgk/anims.vgk", sheet_kind::terrain_anim, 0},
    {"16bitvgk/animss.vgk", sheet_kind::terrain_anim, 1},
    {"16bitvgk/animn.vgk", sheet_kind::terrain_anim, 2},
    {"16bitvgk/branim.vgk", sheet_kind::bridge_anim, 0},
    {"16bitvgk/brdgnite.vgk", sheet_kind::bridge_anim, 2},
    {"16bitvgk/water.vgk", sheet_kind::water_anim, 0},
    {"16bitvgk/rivnite.vgk", sheet_kind::water_anim, 2},
    {"16bitvgk/watedge.vgk", sheet_kind::edge_anim, 0},
    {"16bitvgk/watedgen.vgk", sheet_kind::edge_anim, 2},
    {"16bitvgk/caverivf.vgk", sheet_kind::cave_edge_anim, 0},
    {"16bitvgk/caveall.vgk", sheet_kind::cave_edge_anim, 0},
    // The caves' own: the river (the lava on level 30), the light stones
    // glowing, the burning ground flaring.
    {"16bitvgk/riverani.vgk", sheet_kind::cave_water_anim, 0},
    {"16bitvgk/lavaani.vgk", sheet_kind::cave_lava_anim, 0},
    {"16bitvgk/cvfreani.vgk", sheet_kind::light_stone_anim, 0},
    {"16bitvgk/lavaanim.vgk", sheet_kind::burning_anim, 0},
};

// The tile and phase a frame of an animation sheet shows, as the drawers
// pick them; tile -1 for a frame no tile uses.
struct anim_frame {
  int tile, phase;
};

// The first codes of the bridge sheet's five runs of three tiles.
constexpr int bridge_sheet_firsts[5] = {724, 739, 744, 749, 759};

anim_frame anim_of(sheet_kind kind, int frame) {
  switch (kind) {
    case sheet_kind::terrain_anim:
      if (frame < 32) return {763 + frame % 16, 1 + frame / 16};
      if (frame < 68) return {779 + (frame - 32) % 18, 1 + (frame - 32) / 18};
      if (frame < 76) return {997, 1 + frame - 68};
      return {-1, 0};
    case sheet_kind::bridge_anim: {
      const int k = frame % 15;
      return frame < 30 ? anim_frame{bridge_sheet_firsts[k / 3] + k % 3, 1 + frame / 15} : anim_frame{-1, 0};
    }
    case sheet_kind::water_anim: return frame < 76 ? anim_frame{797 + frame % 38, 1 + frame / 38} : anim_frame{-1, 0};
    case sheet_kind::edge_anim:
      return frame < 136 && frame % 68 < 67 ? anim_frame{1082 + frame % 68, 1 + frame / 68} : anim_frame{-1, 0};
    case sheet_kind::cave_edge_anim:
      return frame < 274 ? anim_frame{523 + frame % 137, 1 + frame / 137} : anim_frame{-1, 0};
    // The caves' drawers take frame code - first + 50 (phase - 1).
    case sheet_kind::cave_water_anim:
    case sheet_kind::cave_lava_anim:
      return frame < 100 ? anim_frame{473 + frame % 50, 1 + frame / 50} : anim_frame{-1, 0};
    case sheet_kind::light_stone_anim:
      return frame < 28 ? anim_frame{692 + frame % 14, 1 + frame / 14} : anim_frame{-1, 0};
    case sheet_kind::burning_anim:
      if (frame < 100) return {1054 + frame % 50, 1 + frame / 50};
      return frame < 110 ? anim_frame{1104 + frame - 100, 2} : anim_frame{-1, 0};
    default: return {-1, 0};
  }
}

const sheet_info* find_sheet(const char* path) {
  for (const sheet_info& s : painted_sheets)
    if (std::strcmp(s.path, path) == 0) return &s;
  return nullptr;
}

unsigned hash3(int a, int b, int c) {
  unsigned h = unsigned(a) * 73856093u ^ unsigned(b) * 19349663u ^ unsigned(c) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

// The tiles of a cave's ways in and out: a dark mouth in rock.
bool cave_mouth(int code) {
  for (int c : {144, 148, 158, 159, 162, 163, 171, 175})
    if (code == c) return true;
  return false;
}

// The 15 tiles of the bridge sheet (724 to 726, 739 to 741, 744 to 746, 749
// to 751, 759 to 761): walkers cannot stand on them, so they are painted as
// the water running under a bridge, never as its planks.
bool bridge_sheet_tile(int code) {
  for (int first : bridge_sheet_firsts)
    if (code >= first && code < first + 3) return true;
  return false;
}

// The woods' tiles (266 to 426): by day their dark ground stands out from
// the grass; in snow the ground round them is white, and each shows the
// snow-laden crown of its tree, dark against it.
bool wood_tile(int code) { return code >= 266 && code <= 426; }

look surface_look(int code) {
  if (cave_mouth(code)) return {120, 112, 100, pattern::mouth};
  if (bridge_sheet_tile(code)) return {40, 90, 200, pattern::waves};
  if (code == 851) return {70, 150, 50, pattern::marker};
  if (code >= 427 && code <= 432) return {135, 135, 140, pattern::bricks};
  if (code >= 433 && code <= 629) return {140, 75, 40, pattern::shingles};
  if (code >= 630 && code <= 668) return {115, 115, 120, pattern::bricks};
  if (code >= 669 && code <= 762) return {155, 105, 55, pattern::planks};
  if (code >= 763 && code <= 796) return {225, 110, 30, pattern::flames};
  if (code >= 797 && code <= 834) return {40, 90, 200, pattern::waves};
  if (code >= 835 && code <= 850) return {72, 152, 50, pattern::barrel};
  if (code >= 852 && code <= 1081) return {125, 118, 105, pattern::rock};
  if (code >= 1082 && code <= 1148) return {80, 140, 160, pattern::waves};
  if (code >= 80 && code <= 148) return {115, 100, 55, pattern::plain};
  if (wood_tile(code)) return {50, 115, 40, pattern::plain};
  if (code >= 1509 && code <= 1535) return {155, 105, 55, pattern::planks};  // the forts' gates and posts
  return {70 + code % 7, 150 + code % 5, 50, pattern::plain};
}

look snow_look(int code) {
  if (wood_tile(code)) return {30, 80, 40, pattern::crown};
  look l = surface_look(code);
  switch (l.p) {
    case pattern::plain:
    case pattern::marker: return {228, 234, 245, l.p};
    case pattern::waves: return {175, 205, 235, pattern::waves};
    default: return {l.r + (255 - l.r) / 3, l.g + (255 - l.g) / 3, l.b + (255 - l.b) / 3, l.p};
  }
}

look cave_look(int code, bool lava) {
  if (cave_mouth(code)) return {120, 112, 100, pattern::mouth};
  if (code < 100) return {62, 58, 55, pattern::rock};
  if (lava && code >= 473 && code <= 522) return {150, 45, 20, pattern::flames};
  if (code >= 473 && code <= 659) return {30, 45, 85, pattern::waves};
  if (code >= 692 && code <= 705) return {62, 58, 55, pattern::light_stone};  // a crystal set in the rock
  if (code >= 1054 && code <= 1113) return {125, 50, 25, pattern::flames};    // burning ground
  return lava ? look{80, 50, 40, pattern::plain} : look{78, 62, 48, pattern::plain};
}

// A cannon's tile (835 to 850) over grass: its barrel, narrowing from the
// breech (a knob) to the muzzle (a dark mouth), lies along the way it fires.
// False for a pixel of the grass round it.
bool barrel_pixel(int code, int x, int y, int* r, int* g, int* b) {
  const int orientation = (code - 835) / 4 + 1, k = (code - 835) % 4;
  const bool horizontal = orientation == 1 || orientation == 3;
  const int along = horizontal ? x : y, across = horizontal ? y : x;
  // Cells from the breech (the anchor) and pixels toward the muzzle.
  const int from_breech = (orientation == 1 || orientation == 4) ? 3 - k : k;
  const int toward_muzzle = (orientation == 1 || orientation == 2) ? 24 - along : along;
  const int half = 6 - (from_breech * 25 + toward_muzzle) / 25;
  const int off = std::abs(across - 12);
  int v = -1;
  if (from_breech == 0 && toward_muzzle <= 5 && off <= 4) v = 35;  // the knob
  else if (off <= half) v = from_breech == 3 && toward_muzzle >= 21 ? 15 : (off == half - 1 ? 120 : 60);
  if (v < 0) return false;
  *r = *g = v;
  *b = v + 5;
  return true;
}

// One 8-bit-scale pixel of a pattern; `shade` darkens it by the pattern's lines.
void pattern_pixel(const look& l, int code, int x, int y, int* r, int* g, int* b) {
  int shade = 0;
  switch (l.p) {
    case pattern::barrel:
      if (code >= 835 && code <= 850 && barrel_pixel(code, x, y, r, g, b)) return;
      break;
    case pattern::plain: break;
    case pattern::bricks: shade = (y % 6 == 0 || (x + (y / 6) % 2 * 6) % 12 == 0) ? 45 : 0; break;
    case pattern::shingles: shade = (y % 5 == 0) ? 40 : ((x + y / 5 * 3) % 8 == 0 ? 25 : 0); break;
    case pattern::waves: shade = ((x + 2 * ((y * 3) % 7)) % 9 == 0) ? -40 : 0; break;
    case pattern::planks: shade = (y % 8 == 0) ? 45 : 0; break;
    case pattern::flames: shade = (hash3(code, x / 3, y / 3) % 3 == 0) ? -50 : 0; break;
    case pattern::rock: shade = (hash3(code, x / 4, y / 4) % 4) * 12; break;
    case pattern::mouth: {
      const int dx = x - 12, dy = y - 17;
      if (y >= 4 && dx * dx * 121 + dy * dy * 64 <= 64 * 121) {  // the arch, 8 wide and 11 high each way
        *r = 18, *g = 14, *b = 12;
        return;
      }
      shade = (hash3(code, x / 4, y / 4) % 4) * 12;
      break;
    }
    case pattern::light_stone:
      if (std::abs(x - 12) + std::abs(y - 12) <= 5) {  // the crystal, lit from within
        *r = l.r + 150 - 6 * std::abs(x - 12);
        *g = l.g + 140 - 6 * std::abs(y - 12);
        *b = l.b + 60;
        return;
      }
      shade = (hash3(code, x / 4, y / 4) % 4) * 12;
      break;
    case pattern::marker:
      if (std::abs(x - y) <= 1 || std::abs(x + y - 24) <= 1) {
        *r = *g = *b = 245;
        return;
      }
      break;
    case pattern::crown: {
      // A crown wide enough to touch its neighbours' (woods read as woods,
      // not as dots), over the middle rows of the cell's left edge, which
      // the map panel shows; snow lies in flecks on its branches.
      const int dx = x - 12, dy = y - (12 + int(hash3(code, 5, 6) % 3));
      if (dx * dx * 121 + dy * dy * 169 > 121 * 169) {
        const int noise = int(hash3(code, x, y) % 17) - 8;
        *r = 228 + noise, *g = 234 + noise, *b = 245 + noise / 2;
        return;
      }
      if (hash3(code, x / 2, y / 2) % 4 == 0) {
        *r = *g = 225, *b = 235;
        return;
      }
      shade = dx * dx + dy * dy > 64 ? 10 : 0;  // darker toward the rim
      break;
    }
  }
  const int noise = int(hash3(code, x, y) % 17) - 8;
  *r = l.r - shade + noise;
  *g = l.g - shade + noise;
  *b = l.b - shade + noise / 2;
}

std::uint16_t pack(int r, int g, int b) {
  auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 31 : v >> 3; };
  return std::uint16_t((c(r) << 10) | (c(g) << 5) | c(b));
}

std::uint16_t darker_at_night(std::uint16_t p, int variant) {
  if (variant != 2) return p;
  // Night keeps every channel at 100 or below on the 8-bit scale.
  const int r = ((p >> 10) & 31) * 2 / 5, g = ((p >> 5) & 31) * 2 / 5, b = (p & 31) * 2 / 5;
  return std::uint16_t((r << 10) | (g << 5) | b);
}

// The tree canopy over tiles 266 to 428 (frames 0 to 162), 0x3E0 elsewhere.
std::uint16_t foreground_pixel(int frame, int x, int y, int variant) {
  const int cx = 12 + int(hash3(frame, 1, 2) % 5) - 2, cy = 8;
  const int dx = x - cx, dy = y - cy, rr = 9 + int(hash3(frame, 3, 4) % 3);
  if (frame >= 161) {
    // A post: tiles 1535 and 1620.
    if (x >= 10 && x <= 14 && y <= 20) return darker_at_night(pack(110, 70, 35), variant);
    return 0x3E0;
  }
  if (dx * dx + dy * dy > rr * rr) return 0x3E0;
  int r = 30, g = 100 + int(hash3(frame, x, y) % 40), b = 30;
  if (variant == 1 && hash3(frame, x / 2, y / 2) % 3 == 0) r = g = b = 235;
  std::uint16_t p = darker_at_night(pack(r, g, b), variant);
  return p == 0x3E0 ? std::uint16_t(0x3E1) : p;
}

std::uint16_t floor_pixel(int frame, int x, int y) {
  const int shade = (y % 6 == 0 ? 40 : 0) + ((x + (y / 6) * 7) % 25 == 0 ? 30 : 0);
  const int noise = int(hash3(frame + 5000, x, y) % 11) - 5;
  return pack(190 - shade + noise, 150 - shade + noise, 95 - shade);
}

// A tile in a phase: its ground picture with the pattern moved along and a
// little lighter each phase, its code and phase in the lowest blue bits of
// the first row (code in pixels 0 to 10, phase in 11 to 14) unless `marks`
// is false.
std::uint16_t anim_pixel(const sheet_info& s, int frame, int x, int y, bool marks) {
  const anim_frame a = anim_of(s.kind, frame);
  if (a.tile < 0) return 0;
  const bool cave = s.kind == sheet_kind::cave_edge_anim || s.kind >= sheet_kind::cave_water_anim;
  look l = cave ? cave_look(a.tile, s.kind == sheet_kind::cave_lava_anim)
                : (s.variant == 1 ? snow_look(a.tile) : surface_look(a.tile));
  l.r += 12 * a.phase;
  l.g += 12 * a.phase;
  l.b += 12 * a.phase;
  int r = 0, g = 0, b = 0;
  if (s.kind == sheet_kind::light_stone_anim) {
    // The stone stays where it is set and its light spreads round it.
    pattern_pixel(l, a.tile, x, y, &r, &g, &b);
    const int d2 = (x - 12) * (x - 12) + (y - 12) * (y - 12);
    if (d2 < 100) {
      const int glow = (100 - d2) * (30 + 20 * a.phase) / 100;
      r += glow;
      g += glow;
      b += glow / 2;
    }
  } else {
    pattern_pixel(l, a.tile + 7 * a.phase, (x + 4 * a.phase) % 25, y, &r, &g, &b);
  }
  std::uint16_t p = darker_at_night(pack(r, g, b), s.variant);
  if (!marks) return p;
  if (y == 0 && x < 11) p = std::uint16_t((p & ~1u) | ((a.tile >> x) & 1));
  if (y == 0 && x >= 11 && x < 15) p = std::uint16_t((p & ~1u) | ((a.phase >> (x - 11)) & 1));
  return p;
}

// A pixel of a sheet; with `marks` its frame's code and the map panel's
// pixels are written into the lowest bits of the first row and column.
std::uint16_t paint(const sheet_info& s, int frame, int x, int y, bool marks = true) {
  if (s.kind == sheet_kind::foreground) return foreground_pixel(frame, x, y, s.variant);
  if (s.kind >= sheet_kind::terrain_anim) return anim_pixel(s, frame, x, y, marks);
  std::uint16_t p;
  if (s.kind == sheet_kind::floor) {
    p = darker_at_night(floor_pixel(frame, x, y), s.variant);
  } else {
    look l = s.kind == sheet_kind::ground ? (s.variant == 1 ? snow_look(frame) : surface_look(frame))
                                          : cave_look(frame, s.kind == sheet_kind::lava);
    int r = 0, g = 0, b = 0;
    pattern_pixel(l, frame, x, y, &r, &g, &b);
    p = darker_at_night(pack(r, g, b), s.variant);
  }
  if (!marks) return p;
  if (y == 0 && x < 11) p = std::uint16_t((p & ~1u) | ((frame >> x) & 1));
  // The map panel draws a cell from column 0, rows 12 to 15: the lowest red
  // and green bits tell the four apart.
  if (x == 0 && y >= 12 && y <= 15) {
    const unsigned k = unsigned(y - 12);
    p = std::uint16_t((p & ~0x0420u) | ((k & 1u) << 10) | ((k >> 1) << 5));
  }
  return p;
}

}  // namespace

std::uint16_t tile_pixel(const char* path, int frame, int x, int y) {
  const sheet_info* s = find_sheet(path);
  return s ? paint(*s, frame, x, y) : 0;
}

int tile_frame_code(const std::uint8_t* frame) {
  int code = 0;
  for (int x = 0; x < 11; ++x) code |= (frame[2 * x] & 1) << x;
  return code;
}

int tile_frame_phase(const std::uint8_t* frame) {
  int phase = 0;
  for (int x = 0; x < 4; ++x) phase |= (frame[2 * (11 + x)] & 1) << x;
  return phase;
}

std::vector<std::uint8_t> light_mask_sheet() {
  // A disc of radius 58 round the middle of the 125 x 125 pool, its rim
  // dithered; frame k is the pool's cell (k % 5, k / 5).
  std::vector<std::uint8_t> out(25 * 625, 1);
  for (int k = 0; k < 25; ++k)
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) {
        const int px = (k % 5) * 25 + x - 62, py = (k / 5) * 25 + y - 62;
        const int d2 = px * px + py * py;
        const bool lit = d2 <= 52 * 52 || (d2 <= 58 * 58 && (x + y) % 2 == 0);
        out[std::size_t(k * 625 + y * 25 + x)] = lit ? 0 : 1;
      }
  return out;
}

bool tile_painted_as_planks(int code) { return surface_look(code).p == pattern::planks; }

bool painted_tile_sheet(const char* path, std::uint32_t bytes, std::vector<std::uint8_t>* out) {
  const sheet_info* s = find_sheet(path);
  if (s == nullptr) return false;
  out->assign(bytes, 0);
  for (std::uint32_t at = 0; at + 1 < bytes; at += 2) {
    const std::uint32_t frame = at / 1250, pixel = (at % 1250) / 2;
    const std::uint16_t p = paint(*s, int(frame), int(pixel % 25), int(pixel / 25));
    (*out)[at] = std::uint8_t(p & 255);
    (*out)[at + 1] = std::uint8_t(p >> 8);
  }
  return true;
}

std::uint16_t tile_pixel_unmarked(const char* path, int frame, int x, int y) {
  const sheet_info* s = find_sheet(path);
  return s ? paint(*s, frame, x, y, false) : 0;
}

namespace {

// The 256-colour program's painted sheets and the 16-bit sheets they copy.
constexpr std::pair<const char*, const char*> sheets8[] = {
    {"tiles/tiles2.vgk", "tiles/grass.vgk"},         {"tiles/snowal2.vgk", "tiles/grasss.vgk"},
    {"tiles/nitetile.vgk", "tiles/grassn.vgk"},      {"tiles/caveall4.vgk", "16bitvgk/caveall4.vgk"},
    {"tiles/cavelav2.vgk", "16bitvgk/cavelav2.vgk"}, {"vgk/trees.vgk", "16bitvgk/trees.vgk"},
    {"vgk/treesnow.vgk", "16bitvgk/treess.vgk"},     {"vgk/treenite.vgk", "16bitvgk/treen.vgk"},
    {"vgk/hut.vgk", "16bitvgk/hutfloor.vgk"},        {"vgk/hutflsn.vgk", "16bitvgk/hutflsn.vgk"},
    {"vgk/hutflni.vgk", "16bitvgk/hutfln.vgk"},      {"vgk/anims.vgk", "16bitvgk/anims.vgk"},
    {"vgk/animsnow.vgk", "16bitvgk/animss.vgk"},     {"vgk/animnite.vgk", "16bitvgk/animn.vgk"},
    {"vgk/bridge.vgk", "16bitvgk/branim.vgk"},       {"vgk/brdgnite.vgk", "16bitvgk/brdgnite.vgk"},
    {"vgk/rivflow2.vgk", "16bitvgk/water.vgk"},      {"vgk/rivnite.vgk", "16bitvgk/rivnite.vgk"},
    {"vgk/watedge.vgk", "16bitvgk/watedge.vgk"},     {"vgk/watedgen.vgk", "16bitvgk/watedgen.vgk"},
    {"vgk/caverivf.vgk", "16bitvgk/caverivf.vgk"},   {"vgk/caveall.vgk", "16bitvgk/caveall.vgk"},
    {"vgk/riverani.vgk", "16bitvgk/riverani.vgk"},   {"vgk/lavaani.vgk", "16bitvgk/lavaani.vgk"},
    {"vgk/fireani.vgk", "16bitvgk/cvfreani.vgk"},    {"vgk/lavaanim.vgk", "16bitvgk/lavaanim.vgk"},
};

// How far an art colour lies from (r, g, b), green weighing most.
int art_distance(const std::array<std::uint8_t, 768>& pal, int i, int r, int g, int b) {
  const int dr = r - pal[std::size_t(3 * i)], dg = g - pal[std::size_t(3 * i + 1)],
            db = b - pal[std::size_t(3 * i + 2)];
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

// The art palette's index (10 to 245) nearest to a 5-5-5 colour.
std::uint8_t nearest_art_index(std::uint16_t p) {
  static std::vector<std::int16_t> cache(32768, -1);
  std::int16_t& hit = cache[p & 0x7FFF];
  if (hit >= 0) return std::uint8_t(hit);
  static const std::array<std::uint8_t, 768> pal = art_palette();
  const int r = ((p >> 10) & 31) * 255 / 31, g = ((p >> 5) & 31) * 255 / 31, b = (p & 31) * 255 / 31;
  int best = 10, best_d = 1 << 30;
  for (int i = 10; i <= 245; ++i) {
    const int d = art_distance(pal, i, r, g, b);
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  hit = std::int16_t(best);
  return std::uint8_t(best);
}

bool painted_tile_sheet8(const char* path, std::uint32_t bytes, std::vector<std::uint8_t>* out) {
  for (const auto& [eight, sixteen] : sheets8) {
    if (std::strcmp(eight, path) != 0) continue;
    const sheet_info* s = find_sheet(sixteen);
    if (s == nullptr) return false;
    // The high-colour marks in the lowest bits (a frame's code, the map
    // panel's four pixels) stay out: a colour a bit off may have another
    // nearest entry, a mark in every cell of the view. The map panel takes
    // the tile's own pixels.
    out->assign(bytes, 0);
    for (std::uint32_t i = 0; i < bytes; ++i) {
      const std::uint16_t p = paint(*s, int(i / 625), int(i % 25), int(i % 625 / 25), false);
      (*out)[i] = p == 0x3E0 ? 0 : nearest_art_index(p);  // the key stays transparent
    }
    return true;
  }
  return false;
}

}  // namespace gen
