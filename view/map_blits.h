// The map blitters' pixel loops for either program's format, over the
// sprite state: 8-bit frames through a map (the colour table, or the index
// itself), index 0 left out. Bounds are tested once per sprite (clip_frame,
// target_box_at); the loops run over raw pointers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gfx/frame_blits.h"
#include "gfx/surface_target.h"
#include "view/map_blitters.h"
#include "view/sprite_state.h"
#include "view/unit_drawing.h"

namespace map_blits {

template <typename Pixel>
Pixel* target();
template <>
inline std::uint16_t* target() {
  return sprite_target;
}
template <>
inline std::uint8_t* target() {
  return sprite_target8;
}

// Rows of w indices through `map` into the target, index 0 left alone.
template <typename Pixel, typename Map>
void rows(Pixel* dst, const std::uint8_t* src, std::ptrdiff_t src_stride, int w, int h, Map map) {
  frame_blits::indexed_rows(dst, sprite_target_pitch, src, src_stride, w, h, map);
}

// The whole 25 x 25 frame sprite_frame at the sprite position; the cuts are not used.
template <typename Pixel, typename Map>
void tile(sprite_strip strip, Map map) {
  const std::uint8_t* frame = strip_frame(strip, sprite_frame, 625);
  std::ptrdiff_t at = 0;
  if (frame != nullptr && target<Pixel>() != nullptr && target_box_at(sprite_x, sprite_y, 25, 25, &at))
    rows(target<Pixel>() + at, frame, 25, 25, 25, map);
}

// The frame of a side x side strip cut by the clip values.
template <typename Pixel, typename Map>
void clipped(sprite_strip strip, int side, Map map) {
  clipped_frame f;
  if (target<Pixel>() != nullptr && clip_frame(strip, side, &f))
    rows(target<Pixel>() + f.at, f.frame + sprite_clip_top * side + sprite_clip_left, side, f.w, f.h, map);
}

// Turned by 180 degrees: the first drawn pixel takes source byte
// 624 - 25 clip_top - clip_left, read backwards, 25 bytes back a row.
template <typename Pixel, typename Map>
void rotated(sprite_strip strip, Map map) {
  clipped_frame f;
  if (target<Pixel>() == nullptr || !clip_frame(strip, 25, &f)) return;
  Pixel* dst = target<Pixel>() + f.at;
  const std::uint8_t* src = f.frame + 624 - 25 * sprite_clip_top - sprite_clip_left;
  for (int r = 0; r < f.h; ++r) {
    for (int c = 0; c < f.w; ++c) {
      const std::uint8_t i = src[-c];
      if (i) dst[c] = map(i);
    }
    dst += sprite_target_pitch;
    src -= 25;
  }
}

// Every other pixel, the parity carried from row to row, the first drawn.
// With `whole_rows` each source row advances a whole frame row; without, it
// advances the drawn width plus the left clip, so that only a frame clipped
// at the left and top stays straight. The walk stays inside the frame
// either way.
template <typename Pixel, typename Map>
void dithered(sprite_strip strip, bool whole_rows, Map map) {
  clipped_frame f;
  if (target<Pixel>() == nullptr || !clip_frame(strip, 25, &f)) return;
  Pixel* dst = target<Pixel>() + f.at;
  const std::uint8_t* src = f.frame + sprite_clip_top * 25 + sprite_clip_left;
  const int stride = whole_rows ? 25 : f.w + sprite_clip_left;
  bool draw = true;
  for (int r = 0; r < f.h; ++r) {
    for (int c = 0; c < f.w; ++c) {
      const std::uint8_t i = src[c];
      if (draw && i) dst[c] = map(i);
      draw = !draw;
    }
    dst += sprite_target_pitch;
    src += stride;
  }
}

// The rows of a skewed shadow (skewed_shadow_row) of the frame
// sprite_frame: `row_fn`(frame row pointer at column first, row) for each
// row with something to draw.
template <typename RowFn>
void skewed_shadow_rows(sprite_strip sheet, RowFn row_fn) {
  const std::uint8_t* frame = strip_frame(sheet, sprite_frame, 625);
  if (frame == nullptr || !sprite_target_ready()) return;
  const int ox = sprite_x - sprite_clip_left, oy = sprite_y - sprite_clip_top;
  const int rows = sprite_height / 2 + 2;
  for (int k = 0; k < rows; ++k) {
    skewed_shadow_row row;
    const int found = skewed_shadow_row_at(ox, oy, k, &row);
    if (found < 0) break;
    if (found > 0) row_fn(frame + row.source_row * 25 + row.first, row);
  }
}

// The part [left, right) x [top, bottom) of a frame of a frame_w x frame_h
// strip into a surface (100/101 the back buffer, a window below its
// caption), whole or nothing: nothing unless x + right and y + bottom fit.
// The part's first pixel lands at (x + left, y + top) with `at_its_place`,
// at (x, y) without.
template <typename Pixel, typename Map>
void frame_part(int surface, int frame, int frame_w, int frame_h, int x, int y, int right, int bottom, int left,
                int top, sprite_strip strip, bool at_its_place, Map map) {
  if (frame_w <= 0 || frame_h <= 0 || left < 0 || top < 0 || right > frame_w || bottom > frame_h || right <= left ||
      bottom <= top)
    return;
  const std::uint8_t* src = strip_frame(strip, frame, std::size_t(frame_w) * std::size_t(frame_h));
  pixel_target<Pixel> t;
  if (src == nullptr || !resolve_surface(surface, false, &t)) return;
  if (x < 0 || y < 0 || x > t.width - right || y + t.y_offset > t.height - bottom) return;
  if (at_its_place) {
    x += left;
    y += top;
  }
  Pixel* dst = t.bits + std::ptrdiff_t(y + t.y_offset) * t.pitch + x;
  frame_blits::indexed_rows(dst, t.pitch, src + top * frame_w + left, frame_w, right - left, bottom - top, map);
}

}  // namespace map_blits
