// The high-colour program's copies between a surface and its save copy, and
// its whole-surface present and bitmap copies.
#if !KSN_PALETTE8
#include "app/main_windows.h"
#include "gfx/bitmap_copy_slots.h"
#include "gfx/pixel_copies.h"

// The pixel type is deduced from the two pointers here; the copies below take only a surface
// number, so they must name it.
void copy_rect_rows(const std::uint16_t* src, std::uint16_t* dst, int x, int y, int w, int h) {
  pixel_copies::copy_rect_rows(src, dst, x, y, w, h);
}

void copy_rect_from_save(int surface, int x, int y, int w, int h, int sx, int sy) {
  pixel_copies::copy_rect_from_save<std::uint16_t>(surface, x, y, w, h, sx, sy);
}

void copy_rect_to_save(int surface, int x, int y, int w, int h, int sx, int sy) {
  pixel_copies::copy_rect_to_save<std::uint16_t>(surface, x, y, w, h, sx, sy);
}

// The two buffers matter only for the main view, where a null one means no copy; a window's pixels
// are looked up from its number.
void save_surface(int surface) { pixel_copies::save_surface(surface, back_buffer, save_buffer); }

int copy_bitmap_area(int surface, int slot, int x, int y, int w, int h) {
  return bitmap_copies::copy_bitmap_area<std::uint16_t>(surface, slot, x, y, w, h);
}

int draw_bitmap_copy(int surface, int slot, int x, int y, int w, int h, int sx, int sy) {
  return bitmap_copies::draw_bitmap_copy<std::uint16_t>(surface, slot, x, y, w, h, sx, sy);
}

// Client sizes larger than the buffer are harmless here, as present_rect cuts the main view's
// rectangle to both. A window is shown caption included and, unlike through present_rect, without
// selecting the game palette first.
void present_surface(int surface) {
  if (surface == surface_main_view || surface == surface_main_view_present)
    present_rect(surface_main_view, 0, 0, view_client_width, view_client_height);
  else present_whole_window(surface, false);
}
#endif
