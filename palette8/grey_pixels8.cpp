// The 256-colour program's grey: each palette index becomes the grey index
// remap_table gives for it.
#if KSN_PALETTE8
#include <cstddef>

#include "app/floating_windows.h"
#include "gfx/surfaces.h"
#include "ui/grey_rect.h"
#include "ui/pause_view.h"

void grey_back_buffer_pixels() {
  if (back_buffer8 == nullptr || buffer_pixels <= 0) return;
  for (std::int32_t i = 0; i < buffer_pixels; ++i) back_buffer8[i] = remap_table[back_buffer8[i]];
}

void grey_back_buffer_rect(int x, int y, int w, int h) {
  grey_buffer_rect(back_buffer8, x, y, w, h, [](std::uint8_t p) { return remap_table[p]; });
}

void grey_window_pixels(int window) {
  grey_window_rows<std::uint8_t>(window, caption_height, [](std::uint8_t p) { return remap_table[p]; });
}
#endif
