#include "ui/pause_view.h"

#include "app/main_windows.h"
#include "gfx/surfaces.h"
#include "ui/game_screen.h"
#include "view/view_geometry.h"

namespace {

// A 5-5-5 pixel as the grey of its brightness, halved.
std::uint16_t greyed(std::uint16_t p) {
  const int r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
  const int v = (r * 3 + g * 6 + b) / 20;
  return std::uint16_t((v << 10) | (v << 5) | v);
}

}  // namespace

// Until the pause of the game screen exists: the world stops and the view
// goes grey; the panels are not greyed.
void pause_game_view(int window) {
  game_running = 0;
  if (window != 100 || back_buffer == nullptr) return;
  const int w = view_width < surface_pitch ? view_width : surface_pitch;
  const int h = view_height < buffer_height ? view_height : buffer_height;
  for (int y = 0; y < h; ++y) {
    std::uint16_t* row = back_buffer + std::ptrdiff_t(y) * surface_pitch;
    for (int x = 0; x < w; ++x) row[x] = greyed(row[x]);
  }
}

void resume_game_view(int) { game_running = 1; }
