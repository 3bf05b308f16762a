#include "gfx/surface_target.h"

#include <algorithm>

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/surfaces.h"

namespace {

bool resolve(int surface, bool with_103, bool save, surface_target* out) {
  if (surface == surface_main_view || surface == surface_panel ||
      (with_103 && surface == surface_main_view_present)) {
    std::uint16_t* bits = save ? save_buffer : back_buffer;
    if (bits == nullptr) return false;
    out->bits = bits;
    out->pitch = surface_pitch;
    // The client may be larger than the buffers outside the game screen.
    out->width = std::min(view_client_width, surface_pitch);
    out->height = std::min(view_client_height, buffer_height);
    out->y_offset = 0;
    out->window = false;
    return true;
  }
  if (!window_exists(surface)) return false;
  const floating_window_record& w = floating_windows[std::size_t(surface)];
  std::uint16_t* bits = save ? w.save.bits : w.front.bits;
  if (bits == nullptr) return false;
  out->bits = bits;
  out->pitch = w.surface_width;
  out->width = w.surface_width;
  out->height = w.surface_height;
  out->y_offset = window_y_offset[std::size_t(surface)];
  out->window = true;
  return true;
}

}  // namespace

bool resolve_surface(int surface, bool with_103, surface_target* out) { return resolve(surface, with_103, false, out); }
bool resolve_save_surface(int surface, bool with_103, surface_target* out) {
  return resolve(surface, with_103, true, out);
}
