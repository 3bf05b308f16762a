#include "ui/pause_view.h"

#include "app/control_table.h"
#include "app/control_state.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "frontend/party_selection.h"
#include "frontend/volunteers.h"
#include "gfx/surfaces.h"
#include "missions/orders_screen.h"
#include "ui/formation_window.h"
#include "ui/game_screen.h"
#include "ui/hawk_view.h"
#include "ui/map_panel.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "ui/skill_bar.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/level_state.h"

std::uint8_t view_live = 1;
std::array<std::uint8_t, 256> remap_table{};

namespace {

constexpr int no_window = 100;

// The controls a greying leaves live: the kept window's, or with no window
// kept the toolbar's (200 to 216), which switches to its window buttons.
greying_exception kept_controls(int window) {
  if (window == no_window) return {surface_main_view, 200, 216};
  return {window, -2147483647 - 1, 2147483647};
}

// The whole client area to the window: on the game screen at a zoom, the
// frame strips as they are and the drawn part of the view stretched over it.
void present_whole_view() {
  const int w = view_client_width, h = view_client_height;
  if (screen_mode != GAME_SCREEN || view_zoom_in_use() == 25) {
    present_rect(surface_main_view, 0, 0, w, h);
    return;
  }
  present_rect(surface_main_view, w - 38, 0, 38, h);
  present_rect(surface_main_view, 0, h - 38, w, 38);
  present_zoomed_view();
}

void grey_open_windows(int kept) {
  for (int id = 1; id <= 34; ++id) {
    if (id == kept || window_exists(id) == 0) continue;
    if (id == message_window_id && deactivation_pause != 0) continue;
    grey_panel(id);
  }
}

// Each open panel closed and opened again, so that it is drawn afresh.
void reopen_panels() {
  if (window_exists(1)) {
    close_floating_window(1, 1);
    open_group_panel();
  }
  if (window_exists(2)) {
    close_floating_window(2, 1);
    open_map_panel();
  }
  // Only the hawk views: window 19 after them is the parley, which resumes
  // the view from its own closing.
  const int first = 25 * own_player_slot();
  for (int k = 0; k < hawk_views; ++k) {
    if (window_exists(first_hawk_window + k) == 0) continue;
    close_floating_window(first_hawk_window + k, 1);
    open_hawk_window(k, first + k);
  }
  // The message window is drawn again where it stands: closing it would
  // run its answer's closing step (begin play, end the quit question).
  if (window_exists(message_window_id)) redraw_floating_window(message_window_id, 1);
  if (window_exists(7)) {
    close_floating_window(7, 1);
    open_formation_window();
  }
  if (window_exists(34)) close_floating_window(34, 1);
}

}  // namespace

void read_remap_table() { read_data_file(".\\remapcol.dat", remap_table.data(), std::uint32_t(remap_table.size())); }

void grey_game_view() {
  if (!back_buffers_ready()) return;
  grey_back_buffer_pixels();
  present_whole_view();
}

void pause_game_view(int window) {
  const bool live = view_live != 0;
  view_live = 0;
  redraw_control(0, 4);
  grey_controls(kept_controls(window), !live);
  game_running = 0;
  game_paused = 1;
  read_remap_table();
  grey_game_view();
  grey_open_windows(window);
}

void grey_panel(int window) {
  if (window < 0 || window >= floating_window_count || window_exists(window) == 0) return;
  const int height = surface_height(window);
  if (height <= caption_height) return;
  grey_window_pixels(window);
  if (window == 2 && scrolling_map_in_use()) {
    blit_scrolled_minimap();
    return;
  }
  present_rect(window, 0, 0, surface_width(window), height - caption_height);
}

void resume_game_view(int window) {
  if (view_live != 0) return;
  view_live = 1;
  // Every greying of the view is undone; the kept window was never greyed.
  ungrey_controls(window == no_window ? greying_exception{} : kept_controls(window));
  game_running = 1;
  game_paused = 0;
  if (screen_mode == GAME_SCREEN) {
    draw_game_frame();
    view_origin_x = scroll_x * 25;
    view_origin_y = scroll_y * 25;
    redraw_game_view(0);
    present_whole_view();
    redraw_surface_controls(surface_main_view, 0);
  } else {
    redraw_main_view(1);
    if (screen_mode == PARTY_SELECTION_SCREEN && volunteer_cursor == -1)
      for (int id : {2, 5, 4}) hide_control(surface_main_view, id, 0x21);
  }
  if (toolbar_mode == 1) return;
  if (!(window == orders_floating_window && orders_caller == ORDERS_FROM_PARTY_SELECTION)) reopen_panels();
  if (screen_mode != GAME_SCREEN) return;
  redraw_skill_bar(1);
  update_toolbar_buttons(toolbar_mode, 0x21);
}
