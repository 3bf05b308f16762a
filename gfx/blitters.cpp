// The high-colour program's frame blitters: 8-bit strips through
// colour_table, 16-bit strips past their colour key. Bounds are tested once
// per call; the inner loops run over raw pointers with one table look-up per
// drawn pixel.
#if !KSN_PALETTE8
#include "gfx/blitters.h"

#include "gfx/colour_table.h"
#include "gfx/frame_blits.h"
#include "gfx/keyed_rows.h"

namespace {
// Only blit_frame_direct_keyed skips this value; blit_frame_direct skips 0 instead.
constexpr std::uint16_t green_key = 0x3E0;
}  // namespace

// The true asks for the caption offset on y; blit_frame8_raw passes false to draw at the raw row.
void blit_frame8(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  frame_blits::frame<std::uint16_t>(surface, frame, x, y, w, h, strip, true, through_colour_table{});
}

void blit_frame8_raw(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  frame_blits::frame<std::uint16_t>(surface, frame, x, y, w, h, strip, false, through_colour_table{});
}

void blit_window_of_frame8(int surface, int frame, int x, int y, int frame_w, int frame_h, int w, int h,
                           const std::uint8_t* strip) {
  frame_blits::window_of_frame<std::uint16_t>(surface, frame, x, y, frame_w, frame_h, w, h, strip,
                                              through_colour_table{});
}

// frame_w and frame_h locate the frame in the strip, w and h give the part drawn. The part must
// fit inside the frame, or its rows would run on into the next row's pixels.
void blit_frame_direct(int surface, int frame, int x, int y, int frame_w, int frame_h, int w, int h,
                       const std::uint16_t* strip) {
  if (!frame_blits::valid(strip, frame, w, h) || frame_w <= 0 || frame_h <= 0) return;
  int pitch = 0;
  std::uint16_t* dst = frame_blits::frame_target<std::uint16_t>(surface, x, y, w, h, true, &pitch);
  // Frame 2 of a strip of 40 x 30 frames starts 2 * 40 * 30 = 2400 pixels in. The source steps by
  // frame_w, so a part 16 wide passes over the other 24 pixels of each row. A null target draws
  // nothing.
  if (dst)
    copy_rows_keyed(dst, pitch, strip + std::ptrdiff_t(frame) * frame_w * frame_h, frame_w, w, h, key_equals{0});
}

void blit_frame_direct_keyed(int surface, int frame, int x, int y, int w, int h, const std::uint16_t* strip) {
  if (!frame_blits::valid(strip, frame, w, h)) return;
  int pitch = 0;
  std::uint16_t* dst = frame_blits::frame_target<std::uint16_t>(surface, x, y, w, h, false, &pitch);
  // Frames are drawn whole here, so w is both the drawn width and the source's row step.
  if (dst) copy_rows_keyed(dst, pitch, strip + std::ptrdiff_t(frame) * w * h, w, w, h, key_equals{green_key});
}

void blit_frame8_half(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  frame_blits::half<std::uint16_t>(surface, frame, x, y, w, h, strip, through_colour_table{});
}
#endif
