// Resolving a surface number into the pixels a drawing call writes to.
#pragma once
#include <cstdint>

struct surface_target {
  std::uint16_t* bits = nullptr;  // row 0 of the surface
  std::int32_t pitch = 0;         // pixels a row
  std::int32_t width = 0;         // drawable width (bounds tests)
  std::int32_t height = 0;        // drawable height (bounds tests)
  std::int32_t y_offset = 0;      // caption offset added to y for windows
  bool window = false;
};

// 100 and 101 (and 103 when `with_103`): the back buffer, bounded by the
// smaller of the client and the buffer; 0 to 34: an existing window's front
// surface. False for anything else.
bool resolve_surface(int surface, bool with_103, surface_target* out);
// The same for the save copy of a surface (save buffer or window save surface).
bool resolve_save_surface(int surface, bool with_103, surface_target* out);
// Whole-rectangle test against the target's bounds.
inline bool rect_inside(const surface_target& t, int x, int y, int w, int h) {
  return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= t.width - w && y <= t.height - h;
}
