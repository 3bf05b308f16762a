#include "ui/game_screen.h"

#include "app/main_windows.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "gfx/view_extent.h"
#include "ui/centre_view.h"
#include "ui/mission_end.h"
#include "ui/selection.h"
#include "view/animation_clocks.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_scrolling.h"
#include "view/view_state.h"

std::uint8_t screen_mode = 0;
std::int32_t game_speed = 1;
std::uint8_t game_paused = 0;
std::uint8_t apply_stored_view_size = 0;
std::uint8_t drag_box_active = 0;
std::uint8_t custom_cursor_set = 0;
std::uint8_t tile_number_display = 0;
std::uint8_t deactivation_pause = 0;
std::uint8_t ticks_since_step = 0;
std::uint8_t route_drawing_mode = 0;

namespace {

constexpr plat::ColorRef frame_brown = 0x02204060;

void no_control_event(int, int, int) {}
void no_input(std::uint32_t, plat::WParam, plat::LParam) {}
void no_post_draw(int, int) {}

void set_view_origin() {
  view_origin_x = scroll_x * 25;
  view_origin_y = scroll_y * 25;
}

}  // namespace

void draw_game_frame() {
  if (back_buffer_dc == nullptr) return;
  const int w = view_client_width, h = view_client_height;
  fill_rect_dc(back_buffer_dc, w - 38, 0, 38, h, frame_brown);
  fill_rect_dc(back_buffer_dc, 0, h - 34, w, 34, frame_brown);
  save_surface(100);
}

void enter_game_screen() {
  screen_mode = GAME_SCREEN;
  route_drawing_mode = 0;
  size_main_window();
  compute_view_extent();
  install_main_view_handlers(draw_game_frame, no_control_event, no_input, game_screen_tick, no_post_draw);
  redraw_main_view(0);
  animation_enabled = 1;
  game_running = 1;
  if (view_zoom_in_use() == 25) redraw_game_view(1);
  else if (selected_unit >= 0 && selected_unit < 150) centre_view_on_unit(selected_unit, 1);
}

void game_screen_tick() {
  if (scroll_direction != 0 || mission_end_code != 0) return;
  if (game_running == 0 && route_drawing_mode == 0) return;
  if (view_redraw_gate == 0) view_redraw_gate = 1;
  tick_redraw_request = 0;
  advance_tick_clock();
  if (game_speed <= ticks_since_step) {
    // The world step: no subsystem moves anything yet; the view origin is
    // set again before the render (close-ups move it between ticks).
    ticks_since_step = 0;
    advance_step_clocks();
    set_view_origin();
    render_view(0);
  }
  ticks_since_step = std::uint8_t(ticks_since_step + 1);
  if (tick_redraw_request != 0 || view_redraw_gate == 2) {
    view_redraw_gate = 3;
    redraw_game_view(1);
  }
  view_redraw_gate = 0;
  tick_redraw_request = 0;
}

void size_main_window() { apply_stored_view_size = 0; }
void pause_game(int on) { game_paused = on != 0 ? 1 : 0; }
