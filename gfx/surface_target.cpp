/*
 * Turns a surface number into a pixel pointer with its pitch, bounds and caption offset. One
 * template does the lookup for both pixel sizes and for front or save pixels; the raw form widens
 * its answer to whole rows, and the draw form works out which surface a draw target pointer
 * belongs to. The public overloads pick the pixel type and the flags. Results are read from the
 * buffer and window globals at call time, so a target kept across a resize or release of the
 * buffers is stale.
 */
#include "gfx/surface_target.h"

#include <algorithm>

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/surfaces.h"

namespace {

// The pointer of the asked kind among a surface's two.
template <typename Pixel>
Pixel* pick(std::uint16_t* p16, std::uint8_t* p8);
// Pixel appears only in the return type, so callers must name it to choose between these two.
template <>
std::uint16_t* pick(std::uint16_t* p16, std::uint8_t*) {
  return p16;
}
template <>
std::uint8_t* pick(std::uint16_t*, std::uint8_t* p8) {
  return p8;
}

// Writes *out only once the pixels are found; on false it is untouched.
template <typename Pixel>
bool resolve(int surface, bool with_103, bool save, pixel_target<Pixel>* out) {
  if (surface == surface_main_view || surface == surface_panel || (with_103 && surface == surface_main_view_present)) {
    Pixel* bits = save ? pick<Pixel>(save_buffer, save_buffer8) : pick<Pixel>(back_buffer, back_buffer8);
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
  const window_surface& s = save ? w.save : w.front;
  Pixel* bits = pick<Pixel>(s.bits, s.bits8);
  if (bits == nullptr) return false;
  out->bits = bits;
  out->pitch = w.surface_stride;
  out->width = w.surface_width;
  out->height = w.surface_height;
  // The offset is reported, not applied: the height counts the caption rows, so callers add
  // y_offset to y themselves before testing or drawing.
  out->y_offset = window_y_offset[std::size_t(surface)];
  out->window = true;
  return true;
}

template <typename Pixel>
bool resolve_raw(int surface, pixel_target<Pixel>* t) {
  if (!resolve(surface, false, false, t)) return false;
  if (t->window) {
    t->y_offset = 0;
  } else {
    // The client limit is dropped, so raw rows reach the parts of the buffer the window does not
    // show.
    t->width = t->pitch;
    t->height = buffer_height;
  }
  return true;
}

template <typename Pixel>
bool resolve_draw(Pixel* target, pixel_target<Pixel>* t) {
  if (target == nullptr) return false;
  // The pointer comparison rejects a target that is not the current window's surface; the back
  // buffer is then tried the same way.
  if (in_window_context && resolve_raw(current_window_id, t) && t->bits == target) return true;
  return resolve_raw(surface_main_view, t) && t->bits == target;
}

}  // namespace

bool resolve_raw_surface(int surface, surface_target* out) { return resolve_raw(surface, out); }
bool resolve_raw_surface(int surface, surface_target8* out) { return resolve_raw(surface, out); }
bool resolve_draw_target(surface_target* out) { return resolve_draw(draw_target, out); }
bool resolve_draw_target(surface_target8* out) { return resolve_draw(draw_target8, out); }

bool resolve_surface(int surface, bool with_103, surface_target* out) {
  return resolve(surface, with_103, false, out);
}
bool resolve_surface(int surface, bool with_103, surface_target8* out) {
  return resolve(surface, with_103, false, out);
}
bool resolve_save_surface(int surface, bool with_103, surface_target* out) {
  return resolve(surface, with_103, true, out);
}
bool resolve_save_surface(int surface, bool with_103, surface_target8* out) {
  return resolve(surface, with_103, true, out);
}

bool resolve_extent(int surface, bool with_103, surface_extent* out) {
  surface_target t16;
  surface_target8 t8;
  // Only one pixel kind is set in each program, so at most one of these succeeds for the main
  // view. The assignment keeps the size fields and drops the pixel pointer.
  if (resolve_surface(surface, with_103, &t16)) *out = t16;
  else if (resolve_surface(surface, with_103, &t8)) *out = t8;
  else return false;
  return true;
}
