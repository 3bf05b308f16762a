// Resolving a surface number into the pixels a drawing call writes to.
#pragma once
#include <cstdint>

// The size of a surface, whatever its pixels.
struct surface_extent {
  std::int32_t pitch = 0;     // pixels from one row to the next (a window's section's stride)
  std::int32_t width = 0;     // drawable width (bounds tests)
  std::int32_t height = 0;    // drawable height (bounds tests)
  std::int32_t y_offset = 0;  // caption offset added to y for windows
  bool window = false;
};

// Pixel is std::uint16_t for the high-colour program's surfaces and
// std::uint8_t (palette indices) for the 256-colour program's.
template <typename Pixel>
struct pixel_target : surface_extent {
  Pixel* bits = nullptr;  // row 0 of the surface
};
using surface_target = pixel_target<std::uint16_t>;
using surface_target8 = pixel_target<std::uint8_t>;

// 100 and 101 (and 103 when `with_103`): the back buffer, bounded by the
// smaller of the client and the buffer; 0 to 34: an existing window's front
// surface. False for anything else, and when the surface has no pixels of
// the asked kind (the other program's).
bool resolve_surface(int surface, bool with_103, surface_target* out);
bool resolve_surface(int surface, bool with_103, surface_target8* out);
// The size alone, for the shared routines that only test bounds.
bool resolve_extent(int surface, bool with_103, surface_extent* out);
// The same for the save copy of a surface (save buffer or window save surface).
bool resolve_save_surface(int surface, bool with_103, surface_target* out);
bool resolve_save_surface(int surface, bool with_103, surface_target8* out);
// Whole-rectangle test against the target's bounds.
inline bool rect_inside(const surface_extent& t, int x, int y, int w, int h) {
  return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= t.width - w && y <= t.height - h;
}

// The pixels in raw rows for the routines that take no caption offset: the
// main view's whole buffer (pitch x buffer rows), a window's whole front surface.
bool resolve_raw_surface(int surface, surface_target* out);
bool resolve_raw_surface(int surface, surface_target8* out);
// What draw_target (draw_target8) points at, in raw rows: the front surface
// of the window whose context is current, or the back buffer. False when it
// points at neither.
bool resolve_draw_target(surface_target* out);
bool resolve_draw_target(surface_target8* out);
