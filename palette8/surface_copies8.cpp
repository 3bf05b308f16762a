// The 256-colour program's copies between a surface and its save copy, one
// byte a pixel, its bitmap copies, and its whole-surface present and clear.
#if KSN_PALETTE8
#include "app/main_windows.h"
#include "gfx/bitmap_copy_slots.h"
#include "gfx/pixel_copies.h"
#include "palette8/surfaces8.h"

void copy_rect_rows(const std::uint8_t* src, std::uint8_t* dst, int x, int y, int w, int h) {
  pixel_copies::copy_rect_rows(src, dst, x, y, w, h);
}

void copy_rect_from_save(int surface, int x, int y, int w, int h, int sx, int sy) {
  pixel_copies::copy_rect_from_save<std::uint8_t>(surface, x, y, w, h, sx, sy);
}

void copy_rect_to_save(int surface, int x, int y, int w, int h, int sx, int sy) {
  pixel_copies::copy_rect_to_save<std::uint8_t>(surface, x, y, w, h, sx, sy);
}

void save_surface(int surface) { pixel_copies::save_surface(surface, back_buffer8, save_buffer8); }

int copy_bitmap_area(int surface, int slot, int x, int y, int w, int h) {
  return bitmap_copies::copy_bitmap_area<std::uint8_t>(surface, slot, x, y, w, h);
}

int draw_bitmap_copy(int surface, int slot, int x, int y, int w, int h, int sx, int sy) {
  return bitmap_copies::draw_bitmap_copy<std::uint8_t>(surface, slot, x, y, w, h, sx, sy);
}

void present_surface(int surface) {
  // A window shows its indices in the colours of the palette selected on it.
  if (surface == surface_main_view || surface == surface_main_view_present)
    present_rect(surface_main_view, 0, 0, view_client_width, view_client_height);
  else present_whole_window(surface, true);
}

void clear_back_buffer() {
  if (back_buffer8 == nullptr) return;
  std::memset(back_buffer8, 0, std::size_t(buffer_pixels));
  present_rect(surface_main_view, 0, 0, view_client_width, view_client_height);
}
#endif
