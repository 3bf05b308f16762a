// The high-colour program's shadow drawers: the covered pixels darkened.
#if !KSN_PALETTE8
#include "view/map_blits.h"
#include "view/tint_pixel.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"

void draw_shadow_frame(sprite_strip sheet) {
  clipped_frame f;
  if (!clip_frame(sheet, 25, &f)) return;
  if (sprite_target == nullptr) return;
  std::uint16_t* dst = sprite_target + f.at;
  const std::uint8_t* src = f.frame + sprite_clip_top * 25 + sprite_clip_left;
  for (int r = 0; r < f.h; ++r, dst += sprite_target_pitch, src += 25) darken_covered(dst, src, f.w);
}

// The frame turned over at the feet (skewed_shadow_row), moved k pixels
// right on output row k. It stays in its 50 x 14 box, cut at the view's edges.
void draw_shadow_frame_skewed(sprite_strip sheet) {
  if (sprite_target == nullptr) return;
  map_blits::skewed_shadow_rows(sheet, [](const std::uint8_t* src, const skewed_shadow_row& row) {
    darken_covered(sprite_target + row.at, src, row.end - row.first);
  });
}
#endif
