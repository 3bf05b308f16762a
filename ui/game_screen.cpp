/*
 * Holds the shared state of the game screen and switches the main view over to it.
 * enter_game_screen sets the mode and window style, sizes the window, computes the view extent,
 * and only then installs the handlers and creates the controls, which are placed from the view's
 * client size. It sets game_running near the end, once the screen has been built and drawn.
 */
#include "ui/game_screen.h"

#include "app/control_state.h"
#include "app/icon_slots.h"
#include "app/main_windows.h"
#include "app/system_metrics.h"
#include "app/window_utils.h"
#include "gfx/view_extent.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "ui/centre_view.h"
#include "ui/game_input.h"
#include "ui/selection.h"
#include "ui/skill_bar.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "world/settings.h"

std::uint8_t screen_mode = 0;
std::int32_t game_speed = 1;
std::uint8_t game_paused = 0;
std::uint8_t apply_stored_view_size = 0;
std::uint8_t drag_box_active = 0;
std::int8_t custom_cursor_set = 0;
std::uint8_t tile_number_display = 0;
std::uint8_t deactivation_pause = 0;
std::uint8_t ticks_since_step = 0;
std::uint32_t world_steps_begun = 0;
std::uint8_t route_drawing_mode = 0;
std::uint8_t map_input_blocked = 0;
std::uint8_t status_hint_id = 0;
std::uint8_t toolbar_mode = 0;
std::uint8_t dynamite_button_down = 0;
std::int32_t fuse_button_count = 0;

namespace {

// install_main_view_handlers takes five handlers; this screen has nothing to add after drawing.
void screen_no_post_draw(int, int) {}

}  // namespace

void size_main_window() {
  if (main_view_window == nullptr) return;
  int w = 0, h = 0;
  if (apply_stored_view_size != 0) {
    // The stored size, or the MDI client less 150 x 25; the place stays.
    apply_stored_view_size = 0;
    // A width below 1 means no size is stored. An MDI client of 1024 x 768 then gives 874 x 743.
    if (stored_view_width >= 1) {
      w = stored_view_width;
      h = stored_view_height;
    } else {
      plat::Rect client{};
      plat::get_client_rect(mdi_client_window, &client);
      w = client.width() - 150;
      h = client.height() - 25;
    }
    plat::set_window_pos(main_view_window, nullptr, 0, 0, w, h,
                         plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
  } else {
    // The borders are added on both sides: a client width of 800 with a border of 1 gives a window
    // width of 802.
    w = view_client_width + 2 * system_metrics[plat::SM_CXBORDER];
    h = view_client_height + 2 * system_metrics[plat::SM_CYBORDER];
    plat::move_window(main_view_window, 0, 0, w, h, true);
  }
  // Kept after either branch, so the stored size follows the window.
  stored_view_width = w;
  stored_view_height = h;
  plat::send_message(mdi_client_window, plat::MSG_ERASEBKGND, 0, 0);
}

void enter_game_screen() {
  screen_mode = GAME_SCREEN;
  route_drawing_mode = 0;
  add_maximize_box(main_view_window);
  enable_sizing_frame(main_view_window);
  layout_icon_slots();
  reposition_minimised_windows();
  note_screen_mode(GAME_SCREEN);
  force_next_sizing = 1;
  size_main_window();
  compute_view_extent();
  install_main_view_handlers(draw_game_frame, game_screen_event, game_screen_input, game_screen_tick,
                             screen_no_post_draw);
  create_game_screen_controls();
  redraw_main_view(0);
  animation_enabled = 1;
  game_running = 1;
  map_input_blocked = 0;
  // At zoom 25 the view is redrawn where it stands, without centring on the selected unit.
  if (view_zoom_in_use() == 25) {
    redraw_game_view(1);
  } else if (selected_unit >= 0 && selected_unit < 150) {
    // Nothing to centre on while no single unit (199) or a boat (200 + b)
    // is selected.
    centre_view_on_unit(selected_unit, 1);
  }
  redraw_skill_bar(0);
}
