// The 256-colour program's shadows: no colour to darken, so every other
// covered pixel becomes index 46, the shadow colour of the game palette.
#if KSN_PALETTE8
#include "view/map_blits.h"
#include "view/unit_drawing.h"

namespace {
constexpr std::uint8_t shadow_index = 46;
}  // namespace

// The cut frame; a toggle, 0 at the start, flips before every pixel and
// carries from row to row: the first, third, fifth ... covered pixel of the
// call is shaded.
void draw_shadow_frame(sprite_strip sheet) {
  clipped_frame f;
  if (sprite_target8 == nullptr || !clip_frame(sheet, 25, &f)) return;
  std::uint8_t* dst = sprite_target8 + f.at;
  const std::uint8_t* src = f.frame + sprite_clip_top * 25 + sprite_clip_left;
  bool toggle = false;
  for (int r = 0; r < f.h; ++r, dst += sprite_target_pitch, src += 25)
    for (int c = 0; c < f.w; ++c) {
      toggle = !toggle;
      if (toggle && src[c] != 0) dst[c] = shadow_index;
    }
}

// The cast shadow (skewed_shadow_row): on each row the frame's even columns
// are shaded, so that the rows, one pixel further right each, lay a
// checkerboard.
void draw_shadow_frame_skewed(sprite_strip sheet) {
  if (sprite_target8 == nullptr) return;
  map_blits::skewed_shadow_rows(sheet, [](const std::uint8_t* src, const skewed_shadow_row& row) {
    std::uint8_t* dst = sprite_target8 + row.at;  // both at column row.first
    for (int c = row.first & 1; c < row.end - row.first; c += 2)
      if (src[c] != 0) dst[c] = shadow_index;
  });
}
#endif
