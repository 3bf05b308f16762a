// Cursors by resource number: synthetic pictures of our own (an arrow, the
// eight scrolling arrows, an hourglass), the current cursor and its picture.
#include <cstdlib>
#include <map>
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

std::map<int, Hcursor> g_cursors;
Hcursor g_current = nullptr;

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

}  // namespace

int cursor_resource(Hcursor h) {
  for (auto& [r, c] : g_cursors)
    if (c == h) return r;
  return -1;
}

Hcursor current_cursor() { return g_current; }

// 32 x 32 picture: 0 transparent, 1 black, 2 white. Hot spot in *hx, *hy.
std::vector<std::uint8_t> cursor_picture(int resource, int* hx, int* hy) {
  std::vector<std::uint8_t> p(32 * 32, 0);
  auto put = [&](int x, int y, std::uint8_t v) {
    if (x >= 0 && x < 32 && y >= 0 && y < 32) p[size_t(y) * 32 + size_t(x)] = v;
  };
  Point d = direction(resource);
  if (d.x || d.y) {
    // A filled triangle pointing along d, hot spot at its tip.
    *hx = 16 + d.x * 12;
    *hy = 16 + d.y * 12;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        int ax = x - 16, ay = y - 16;
        int along = ax * d.x + ay * d.y;            // toward the tip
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
      for (int x = 8 - half - 1; x <= 8 + half; ++x) put(x, y, (y == 0 || y == 15 || x == 8 - half - 1 || x == 8 + half) ? 1 : 2);
    }
    return p;
  }
  *hx = 0;
  *hy = 0;
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x <= y && x < 12; ++x) put(x, y, (x == 0 || x == y || x == 11 || y == 16) ? 1 : 2);
  return p;
}

void reset_cursors() { g_current = handle_for(32512); }

}  // namespace wm

using namespace wm;

Hcursor load_cursor(Hinstance, int resource) {
  if (resource <= 0) return nullptr;
  return handle_for(resource);
}

Hcursor set_cursor(Hcursor c) {
  Hcursor prev = g_current;
  if (c && cursor_resource(c) < 0) return prev;
  if (c != g_current) {
    g_current = c;
    if (!headless()) sdl_cursor_changed();
  }
  return prev;
}

}  // namespace plat
