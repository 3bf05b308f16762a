#include "ui/pause_view.h"

#include "app/control_state.h"
#include "app/main_windows.h"
#include "gfx/surfaces.h"
#include "ui/game_screen.h"
#include "ui/skill_bar.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"

std::uint8_t view_live = 1;

namespace {

// A 5-5-5 pixel in grey: the three fields' mean in every field.
std::uint16_t greyed(std::uint16_t p) {
  const int r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
  const int v = (8 * r + 8 * g + 8 * b) / 3 / 8;
  return std::uint16_t((v << 10) | (v << 5) | v);
}

// The whole client area to the window: on the game screen at a zoom, the
// frame strips as they are and the drawn part of the view stretched over it.
void present_whole_view() {
  const int w = view_client_width, h = view_client_height;
  if (screen_mode != GAME_SCREEN || view_zoom_in_use() == 25) {
    present_rect(100, 0, 0, w, h);
    return;
  }
  present_rect(100, w - 38, 0, 38, h);
  present_rect(100, 0, h - 38, w, 38);
  present_zoomed_view();
}

}  // namespace

// Until the pause of the game screen is built whole: the world stops and
// the view goes grey; the panels are not greyed and the controls stay.
void pause_game_view(int) {
  view_live = 0;
  game_running = 0;
  game_paused = 1;
  if (back_buffer == nullptr) return;
  for (std::int32_t i = 0; i < buffer_pixels; ++i) back_buffer[i] = greyed(back_buffer[i]);
  present_whole_view();
}

// The view comes back once per greying: the frame, the view and the
// controls drawn afresh and presented, the toolbar in its mode.
void resume_game_view(int) {
  if (view_live != 0) return;
  view_live = 1;
  game_running = 1;
  game_paused = 0;
  if (screen_mode != GAME_SCREEN) {
    redraw_main_view(1);
    return;
  }
  draw_game_frame();
  redraw_game_view(0);
  present_whole_view();
  redraw_surface_controls(100, 0);
  if (toolbar_mode == 1) return;
  redraw_skill_bar(1);
  update_toolbar_buttons(toolbar_mode, 0x21);
}
