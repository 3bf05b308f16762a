// Cursors by resource number: synthetic pictures of our own (an arrow, the
// eight scrolling arrows, an hourglass, and one look for each thing the
// game's pointer tells: refused, read, aim, take, person, tame, out of
// reach, rope, spade, match, board, move), the current cursor and its
// picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

std::map<int, Hcursor> g_cursors;
Hcursor g_cursors_current = nullptr;

Hcursor handle_for(int resource) {
  auto it = g_cursors.find(resource);
  if (it != g_cursors.end()) return it->second;
  Hcursor h = reinterpret_cast<Hcursor>(std::uintptr_t(0x7F000000u + std::uint32_t(resource) * 16u));
  g_cursors[resource] = h;
  return h;
}

// Direction of a scrolling cursor as (dx, dy), or (0, 0) for none.
Point direction(int resource) {
  switch (resource) {
    case 111: return {1, 0};
    case 112: return {0, -1};
    case 113: return {1, -1};
    case 114: return {-1, -1};
    case 115: return {0, 1};
    case 116: return {1, 1};
    case 117: return {-1, 1};
    case 118: return {-1, 0};
    default: return {0, 0};
  }
}

// A picture drawn with a pen of one colour; an outline of black is put
// round everything drawn at the end, so that each look reads on any ground.
struct canvas {
  std::vector<std::uint8_t> p = std::vector<std::uint8_t>(32 * 32, 0);
  void put(int x, int y, std::uint8_t v) {
    if (x >= 0 && x < 32 && y >= 0 && y < 32) p[std::size_t(y) * 32 + std::size_t(x)] = v;
  }
  std::uint8_t at(int x, int y) const {
    return x >= 0 && x < 32 && y >= 0 && y < 32 ? p[std::size_t(y) * 32 + std::size_t(x)] : 0;
  }
  // A line two pixels thick.
  void line(int x0, int y0, int x1, int y1, std::uint8_t v) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      const int x = x0 + (steps ? (x1 - x0) * i / steps : 0), y = y0 + (steps ? (y1 - y0) * i / steps : 0);
      put(x, y, v);
      put(x + 1, y, v);
      put(x, y + 1, v);
    }
  }
  void ring(int cx, int cy, double r, double width, std::uint8_t v) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const double d = std::hypot(x - cx, y - cy);
        if (d <= r && d >= r - width) put(x, y, v);
      }
  }
  void disc(int cx, int cy, double r, std::uint8_t v) { ring(cx, cy, r, r + 1, v); }
  void box(int x0, int y0, int x1, int y1, std::uint8_t v) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) put(x, y, v);
  }
  void outline() {
    const std::vector<std::uint8_t> drawn = p;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        if (drawn[std::size_t(y) * 32 + std::size_t(x)] != 0) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && nx < 32 && ny >= 0 && ny < 32 && drawn[std::size_t(ny) * 32 + std::size_t(nx)] > 1)
              put(x, y, 1);
          }
      }
  }
};

enum : std::uint8_t { clear = 0, black = 1, white = 2, red = 3, yellow = 4, brown = 5, green = 6 };

// The pointer's looks, each with its hot spot.
bool game_look(int resource, canvas& c, int* hx, int* hy) {
  *hx = *hy = 16;
  switch (resource) {
    case 30:  // a circle with a slash: not possible here
      c.ring(16, 16, 12, 3, red);
      c.line(8, 8, 23, 23, red);
      break;
    case 127:  // a question mark: something to read
      c.ring(16, 11, 7, 3, white);
      c.box(9, 4, 15, 11, clear);  // opens the hook to the left
      c.box(9, 11, 16, 16, clear);
      c.box(15, 17, 17, 22, white);
      c.box(15, 25, 17, 27, white);
      break;
    case 132:  // a cross-hair in a circle: within reach
      c.ring(16, 16, 11, 2, red);
      c.line(16, 2, 16, 30, red);
      c.line(2, 16, 30, 16, red);
      break;
    case 141:  // a grabbing hand: an item to take
      c.box(9, 14, 22, 25, yellow);
      for (int f = 0; f < 4; ++f) c.box(9 + 3 * f, 7 + (f == 0 || f == 3 ? 2 : 0), 10 + 3 * f, 14, yellow);
      c.box(5, 15, 8, 18, yellow);
      break;
    case 142:  // a standing figure: a person
      c.disc(16, 6, 3.5, white);
      c.line(16, 10, 16, 20, white);
      c.line(10, 13, 22, 13, white);
      c.line(16, 20, 11, 29, white);
      c.line(16, 20, 21, 29, white);
      break;
    case 143:  // two wavy lines: an animal to tame
      for (int x = 3; x < 29; ++x) {
        const int y = int(std::lround(3 * std::sin(x / 3.0)));
        c.box(x, 11 + y, x, 12 + y, green);
        c.box(x, 20 + y, x, 21 + y, green);
      }
      break;
    case 144:  // a circle with a cross: out of reach
      c.ring(16, 16, 12, 3, red);
      c.line(10, 10, 21, 21, red);
      c.line(21, 10, 10, 21, red);
      break;
    case 147:  // a rope snare
      c.ring(12, 18, 8, 2, brown);
      c.line(18, 12, 28, 3, brown);
      *hx = 12;
      *hy = 18;
      break;
    case 148:  // a spade
      c.line(20, 2, 14, 16, brown);
      c.box(7, 16, 17, 27, white);
      *hx = 12;
      *hy = 27;
      break;
    case 149:  // a burning match
      c.line(6, 28, 20, 12, brown);
      c.disc(22, 8, 4, yellow);
      c.disc(23, 6, 2, red);
      *hx = 22;
      *hy = 6;
      break;
    case 161:  // an upward arrow: board
      c.line(16, 4, 16, 28, white);
      c.line(16, 4, 8, 13, white);
      c.line(16, 4, 24, 13, white);
      *hy = 4;
      break;
    case 165:  // a four-way arrow: move here
      c.line(4, 16, 28, 16, white);
      c.line(16, 4, 16, 28, white);
      for (const auto& [x0, y0, x1, y1] : {std::array<int, 4>{16, 3, 11, 8},
                                           {16, 3, 21, 8},
                                           {16, 29, 11, 24},
                                           {16, 29, 21, 24},
                                           {3, 16, 8, 11},
                                           {3, 16, 8, 21},
                                           {29, 16, 24, 11},
                                           {29, 16, 24, 21}})
        c.line(x0, y0, x1, y1, white);
      break;
    default: return false;
  }
  c.outline();
  return true;
}

}  // namespace

int cursor_resource(Hcursor h) {
  for (auto& [r, c] : g_cursors)
    if (c == h) return r;
  return -1;
}

Hcursor current_cursor() { return g_cursors_current; }

std::uint32_t cursor_colour(std::uint8_t v) {
  switch (v) {
    case black: return 0xFF000000u;
    case white: return 0xFFFFFFFFu;
    case red: return 0xFFD02020u;
    case yellow: return 0xFFF0C840u;
    case brown: return 0xFF8A5A2Au;
    case green: return 0xFF30B040u;
    default: return 0;
  }
}

// 32 x 32 picture of colour numbers (0 transparent). Hot spot in *hx, *hy.
std::vector<std::uint8_t> cursor_picture(int resource, int* hx, int* hy) {
  canvas c;
  if (game_look(resource, c, hx, hy)) return c.p;
  std::vector<std::uint8_t>& p = c.p;
  auto put = [&](int x, int y, std::uint8_t v) { c.put(x, y, v); };
  Point d = direction(resource);
  if (d.x || d.y) {
    // A filled triangle pointing along d, hot spot at its tip.
    *hx = 16 + d.x * 12;
    *hy = 16 + d.y * 12;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        int ax = x - 16, ay = y - 16;
        int along = ax * d.x + ay * d.y;             // toward the tip
        int across = std::abs(ax * d.y - ay * d.x);  // away from the axis
        if (along <= 12 && along >= -4 && across <= (12 - along) / 2) put(x, y, across == (12 - along) / 2 ? 1 : 2);
      }
    return p;
  }
  if (resource == 166 || resource == 32514) {  // hourglass
    *hx = 8;
    *hy = 8;
    for (int y = 0; y < 16; ++y) {
      int half = y < 8 ? 7 - y : y - 8;
      for (int x = 8 - half - 1; x <= 8 + half; ++x)
        put(x, y, (y == 0 || y == 15 || x == 8 - half - 1 || x == 8 + half) ? 1 : 2);
    }
    return p;
  }
  *hx = 0;
  *hy = 0;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x <= y && x < 12; ++x) put(x, y, (x == 0 || x == y || x == 11 || y == 16) ? 1 : 2);
  return p;
}

void reset_cursors() { g_cursors_current = handle_for(arrow_cursor_id); }

}  // namespace wm

using namespace wm;

Hcursor load_cursor(Hinstance, int resource) {
  if (resource <= 0) return nullptr;
  return handle_for(resource);
}

Hcursor set_cursor(Hcursor c) {
  Hcursor prev = g_cursors_current;
  if (c && cursor_resource(c) < 0) return prev;
  if (c != g_cursors_current) {
    g_cursors_current = c;
    if (!headless()) sdl_cursor_changed();
  }
  return prev;
}

}  // namespace plat
