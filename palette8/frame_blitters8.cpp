// The 256-colour program's frame blitters: sheets of palette indices copied
// into the surface unchanged, index 0 left out unless said otherwise.
#if KSN_PALETTE8
#include <cstring>

#include "app/main_windows.h"
#include "gfx/blitters.h"
#include "gfx/frame_blits.h"
#include "gfx/surfaces.h"
#include "palette8/blitters8.h"
#include "palette8/surfaces8.h"

namespace {

// A w x h frame at (x, y) of a back-buffer-sized buffer, whole or nothing
// against the main view's client area; null when it is not drawn.
std::uint8_t* main_view_box(std::uint8_t* buffer, int x, int y, int w, int h) {
  // The main view is resolved only for its bounds; the pixels come from the buffer passed in, so
  // one test serves the save buffer and the draw target alike.
  surface_target8 t;
  if (buffer == nullptr || !resolve_surface(surface_main_view, false, &t) || !rect_inside(t, x, y, w, h))
    return nullptr;
  // The buffer shares the back buffer's row length: with a surface_pitch of 800, (5, 2) lies 1605
  // bytes in.
  return buffer + std::ptrdiff_t(y) * surface_pitch + x;
}

}  // namespace

void blit_frame8(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  frame_blits::frame<std::uint8_t>(surface, frame, x, y, w, h, strip, true, index_unchanged{});
}

// Differs from blit_frame8 only in the flag passed as false.
void blit_frame8_raw(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  frame_blits::frame<std::uint8_t>(surface, frame, x, y, w, h, strip, false, index_unchanged{});
}

void blit_window_of_frame8(int surface, int frame, int x, int y, int frame_w, int frame_h, int w, int h,
                           const std::uint8_t* strip) {
  frame_blits::window_of_frame<std::uint8_t>(surface, frame, x, y, frame_w, frame_h, w, h, strip, index_unchanged{});
}

void blit_frame_direct(int surface, int frame, int x, int y, int frame_w, int frame_h, int w, int h,
                       const std::uint8_t* strip) {
  blit_window_of_frame8(surface, frame, x, y, frame_w, frame_h, w, h, strip);
}

// Makes no test on the pixels, so whole rows can go by memcpy.
void blit_frame_direct_keyed(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  if (!frame_blits::valid(strip, frame, w, h)) return;
  int pitch = 0;
  // Gives the first pixel to write and fills in pitch; null means nothing is drawn.
  std::uint8_t* dst = frame_blits::frame_target<std::uint8_t>(surface, x, y, w, h, false, &pitch);
  if (dst == nullptr) return;
  // Frame rows are packed, so src moves on by w, while dst moves by the row length of the surface.
  for (const std::uint8_t* src = frame_blits::frame_start(strip, frame, w, h); h > 0; --h, dst += pitch, src += w)
    std::memcpy(dst, src, std::size_t(w));
}

void blit_frame8_half(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  frame_blits::half<std::uint8_t>(surface, frame, x, y, w, h, strip, index_unchanged{});
}

// Writes the save buffer only; the back buffer keeps its pixels until something copies them
// across.
void copy_nonzero_rect(int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  if (!frame_blits::valid(strip, frame, w, h)) return;
  std::uint8_t* dst = main_view_box(save_buffer8, x, y, w, h);
  if (dst)
    frame_blits::indexed_rows(dst, surface_pitch, frame_blits::frame_start(strip, frame, w, h), w, w, h,
                              index_unchanged{});
}

void blit_frame_unmasked(int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  // The counts measure the back buffer: a window's surface is not drawn.
  if (!frame_blits::valid(strip, frame, w, h) || draw_target8 == nullptr || draw_target8 != back_buffer8) return;
  std::uint8_t* dst = main_view_box(draw_target8, x, y, w, h);
  // Fetched on every call, not kept: a change of buffer size makes the mask again, which can move
  // it and sets its counts to 0.
  const std::uint8_t* mask = coverage_mask_for_buffer();
  if (dst == nullptr || mask == nullptr) return;
  // The mask has the same row length as the buffer, so the offset used for dst finds the count of
  // the same pixel.
  mask += std::ptrdiff_t(y) * surface_pitch + x;
  const std::uint8_t* src = frame_blits::frame_start(strip, frame, w, h);
  // A pixel is written only where the frame's index is not 0 and no control covers it; a count of
  // 1 or more leaves the old pixel.
  for (int r = 0; r < h; ++r, dst += surface_pitch, mask += surface_pitch, src += w)
    for (int c = 0; c < w; ++c)
      if (src[c] != 0 && mask[c] == 0) dst[c] = src[c];
}
#endif
