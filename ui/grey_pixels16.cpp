// The high-colour program's grey: each 5-5-5 pixel takes the mean of its
// three fields in all three.
#if !KSN_PALETTE8
#include "app/floating_windows.h"
#include "gfx/surfaces.h"
#include "ui/grey_rect.h"
#include "ui/pause_view.h"

namespace {

std::uint16_t greyed(std::uint16_t p) {
  const int r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
  const int v = (8 * r + 8 * g + 8 * b) / 3 / 8;
  return std::uint16_t((v << 10) | (v << 5) | v);
}

}  // namespace

void grey_back_buffer_pixels() {
  if (back_buffer == nullptr) return;
  for (std::int32_t i = 0; i < buffer_pixels; ++i) back_buffer[i] = greyed(back_buffer[i]);
}

void grey_back_buffer_rect(int x, int y, int w, int h) { grey_buffer_rect(back_buffer, x, y, w, h, greyed); }

void grey_window_pixels(int window) { grey_window_rows<std::uint16_t>(window, caption_height, greyed); }
#endif
