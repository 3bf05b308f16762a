// The 256-colour program's blitters whose sheets or targets are its own:
// sheets of palette indices drawn unchanged, index 0 transparent unless
// said otherwise. The others keep the declarations of gfx/blitters.h,
// gfx/text.h and view/map_blitters.h.
#pragma once
#include <cstdint>

#include "view/sprite_state.h"

// As blit_window_of_frame8 (every sheet is 8-bit in this program).
void blit_frame_direct(int surface, int frame, int x, int y, int frame_w, int frame_h, int w, int h,
                       const std::uint8_t* strip);
// Frame n (w x h) in raw rows, every pixel copied, index 0 too.
void blit_frame_direct_keyed(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip);
// Frame n (w x h) into the save buffer at (x, y), whole or nothing against
// the main view's client area.
void copy_nonzero_rect(int frame, int x, int y, int w, int h, const std::uint8_t* strip);
// Frame n (w x h) into draw_target8 at (x, y) where no masking control
// covers the pixel, whole or nothing against the main view's client area.
void blit_frame_unmasked(int frame, int x, int y, int w, int h, const std::uint8_t* strip);

// The 16 x 16 cell of the glyph index of a cell sheet into draw_target8 at
// the glyph position, whole or nothing against the main view's client area.
void blit_glyph16_wide(const std::uint8_t* cells);
// The font 0 glyph at the glyph position (world pixels), clipped to
// view_rect, its nonzero pixels set to `colour`; 100/101/103 the back
// buffer, a window its front pixels without the caption offset.
void blit_glyph_mask(int surface, int colour, int font);

// The whole 25 x 25 frame sprite_frame, every pixel, into the back and the
// save buffer at the sprite position (row length sprite_target_pitch).
void blit_tile8(sprite_strip strip);
