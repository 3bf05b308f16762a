// The high-colour program's fade to black: 32 steps, each darkening every
// channel of the back buffer and of the open windows (below their caption)
// by one; the view is shown every third step and the windows every second,
// the last two steps unseen.
#if !KSN_PALETTE8
#include "app/call_log.h"
#include "app/floating_windows.h"
#include "gfx/draw_primitives.h"
#include "gfx/screen_fade.h"
#include "gfx/surfaces.h"
#include "ui/map_panel.h"

namespace {

constexpr int FADE_STEPS = 32;
constexpr int CAPTION_ROWS = 18;
constexpr int MAP_PANEL_WINDOW = 2;

}  // namespace

void fade_out_screen() {
  note_call("fade_out_screen");  // callers' order is checked by the tests
  for (int step = 1; step <= FADE_STEPS; ++step) {
    const bool shown = step <= FADE_STEPS - 2;
    if (back_buffer != nullptr) {
      fade_pixels(back_buffer, surface_pitch, buffer_height, nullptr, 0, 0, nullptr, 0, FADE_DOWN);
      if (shown && step % 3 == 0) present_rect(surface_main_view, 0, 0, surface_pitch, buffer_height);
    }
    for (int id = 1; id < floating_window_count; ++id) {
      if (!window_exists(id)) continue;
      const floating_window_record& w = floating_windows[std::size_t(id)];
      if (w.front.bits == nullptr || w.surface_width <= 0 || w.surface_height <= CAPTION_ROWS) continue;
      const plat::Rect below_caption{0, CAPTION_ROWS, w.surface_width - 1, w.surface_height - 1};
      fade_pixels(w.front.bits, w.surface_stride, w.surface_height, nullptr, 0, 0, &below_caption, 0, FADE_DOWN);
      if (!shown || step % 2 != 0) continue;
      if (id == MAP_PANEL_WINDOW && scrolling_map_in_use()) blit_scrolled_minimap();
      else present_whole_window(id, true);
    }
  }
}
#endif
