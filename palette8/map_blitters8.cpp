// The 256-colour program's map blitters: frames of palette indices copied
// unchanged at the sprite state, index 0 transparent; the tile sets are
// 8-bit too.
#if KSN_PALETTE8
#include <cstring>

#include "gfx/frame_blits.h"
#include "gfx/surface_target.h"
#include "gfx/surfaces.h"
#include "palette8/blitters8.h"
#include "palette8/surfaces8.h"
#include "view/map_blits.h"

const std::size_t tile_frame_bytes = 625;
const std::uint8_t lifted_roof_sight = 2;
const bool tile_sets_8bit = true;

void blit_tile(sprite_strip strip) { map_blits::tile<std::uint8_t>(strip, index_unchanged{}); }
void blit_unit_frame(sprite_strip strip) { map_blits::clipped<std::uint8_t>(strip, 25, index_unchanged{}); }
void blit_unit_frame_rotated(sprite_strip strip) { map_blits::rotated<std::uint8_t>(strip, index_unchanged{}); }
// Each source row a whole frame row on: the picture stays straight however it is cut.
void blit_tile_dithered(sprite_strip strip) { map_blits::dithered<std::uint8_t>(strip, true, index_unchanged{}); }
void blit_sprite75(sprite_strip strip) { map_blits::clipped<std::uint8_t>(strip, 75, index_unchanged{}); }
void blit_sprite100(sprite_strip strip) { map_blits::clipped<std::uint8_t>(strip, 100, index_unchanged{}); }
void blit_square_frame(sprite_strip strip, int side) {
  map_blits::clipped<std::uint8_t>(strip, side, index_unchanged{});
}

void blit_sprite35(sprite_strip strip, int unit, int surface) {
  if (strip.data() != nullptr && place_sprite35(unit, surface))
    map_blits::clipped<std::uint8_t>(strip, 35, index_unchanged{});
}

void blit_tile8(sprite_strip strip) {
  const std::uint8_t* frame = strip_frame(strip, sprite_frame, 625);
  if (frame == nullptr || back_buffer8 == nullptr || save_buffer8 == nullptr) return;
  const int pitch = sprite_target_pitch;
  if (sprite_x < 0 || sprite_y < 0 || pitch > surface_pitch || sprite_x > pitch - 25 || sprite_y > buffer_height - 25)
    return;
  const std::ptrdiff_t at = std::ptrdiff_t(sprite_y) * pitch + sprite_x;
  for (std::uint8_t* buffer : {back_buffer8, save_buffer8}) {
    std::uint8_t* dst = buffer + at;
    for (int r = 0; r < 25; ++r, dst += pitch) std::memcpy(dst, frame + r * 25, 25);
  }
}

void blit_ground_tile(sprite_strip strip) { blit_tile8(strip); }

int blit_foreground_tile(sprite_strip strip) {
  std::ptrdiff_t at = 0;
  const std::uint8_t* frame = strip_frame(strip, sprite_frame, 625);
  if (frame == nullptr || sprite_target8 == nullptr || !target_box_at(sprite_x, sprite_y, 25, 25, &at)) return 0;
  map_blits::rows(sprite_target8 + at, frame, 25, 25, 25, index_unchanged{});
  return 1;
}

int blit_floor_tile(sprite_strip strip) {
  std::ptrdiff_t at = 0;
  const std::uint8_t* src = strip_frame(strip, sprite_frame, 625);
  if (src == nullptr || sprite_target8 == nullptr || !target_box_at(sprite_x, sprite_y, 25, 25, &at)) return 0;
  std::uint8_t* dst = sprite_target8 + at;
  for (int r = 0; r < 25; ++r, dst += sprite_target_pitch, src += 25) std::memcpy(dst, src, 25);
  return 1;
}

// Columns left to right - 1 and rows top to bottom - 1 of the frame, their
// first pixel at (x, y); the whole-frame test uses x + right and y + bottom.
void blit_frame_to_bitmap(int surface, int frame, int frame_w, int frame_h, int x, int y, int right, int bottom,
                          int left, int top, sprite_strip strip) {
  map_blits::frame_part<std::uint8_t>(surface, frame, frame_w, frame_h, x, y, right, bottom, left, top, strip, false,
                                      index_unchanged{});
}
#endif
