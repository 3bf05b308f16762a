// The full redraw of the view and its presentation at the three zooms.
#include "app/call_log.h"
#include "app/error_boxes.h"
#include "app/main_windows.h"
#include "gfx/surfaces.h"
#include "platform/gdi.h"
#include "resources/string_table.h"
#include "ui/game_screen.h"
#include "ui/pause_view.h"
#include "ui/selection_markers.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_state.h"

// Only the top left part of the back buffer is stretched over the view: half of each side at zoom
// 50, a quarter at zoom 100, so a view 800 wide reads 200 pixels. Callers must rule out zoom 25
// first, as it would also get divisor 4.
bool present_zoomed_view() {
  const int divisor = view_zoom_in_use() == 50 ? 2 : 4;
  if (window_dc == nullptr || back_buffer_dc == nullptr) return false;
  return plat::stretch_blt(window_dc, 0, 0, view_width, view_height, back_buffer_dc, 0, 0, view_width / divisor,
                           view_height / divisor, plat::ROP_SRCCOPY);
}

void present_game_view(bool report) {
  if (view_zoom_in_use() == 25) {
    present_rect(100, 0, 0, view_width, view_height);
    return;
  }
  if (!present_zoomed_view() && report) {
    const char* s = res::find_string(20001);
    error_box(s != nullptr ? s : "");
  }
}

// While the gate is 1 or 2 a request is only noted, so several in one frame end in a single
// redraw. Gates 0 and 3 let it through at once.
void redraw_game_view(int present) {
  if (view_redraw_gate == 1 || view_redraw_gate == 2) {
    view_redraw_gate = 2;  // the running tick redraws once at its end
    return;
  }
  redraw_game_view_now(present);
}

void redraw_game_view_now(int present) {
  if (screen_mode != GAME_SCREEN || silent_world_update == 1) return;
  note_call("redraw_game_view", present);
  view_origin_x = scroll_x * 25;
  view_origin_y = scroll_y * 25;
  roof_lift_flag = 1;
  draw_terrain_layer();
  // render_view does nothing while the game is paused, so present 2 lifts the pause for one frame
  // and then sets it again.
  if (present == 2 && game_paused != 0) {
    game_paused = 0;
    render_view(1);
    game_paused = 1;
  } else {
    render_view(1);
  }
  if (range_display != 0) draw_selection_ellipses();
  if (follow_markers_display != 0) draw_follow_markers();
  if (present == 0) return;
  if (game_paused != 0) {
    grey_game_view();
    return;
  }
  present_game_view(true);
}
