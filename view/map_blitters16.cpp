// The high-colour program's map blitters: 8-bit frames through colour_table,
// the 16-bit tile sets (pixels already in the surface's format) copied.
#if !KSN_PALETTE8
#include <cstring>

#include "gfx/colour_table.h"
#include "gfx/frame_blits.h"
#include "gfx/pixel_copies.h"
#include "gfx/surface_target.h"
#include "gfx/surfaces.h"
#include "platform/no_coverage.h"
#include "view/map_blits.h"

// Draws two kinds of source into 16-bit surfaces. The 8-bit frames go through the map_blits loops,
// which look each index up in the colour table, while the 16-bit tiles are copied pixel by pixel
// or row by row. Tiles take one of two routes: tile16 writes the back and the save buffer
// directly, and the drawers that return 1 or 0 write only the current sprite_target. All but
// blit_frame_to_bitmap take their position from the sprite state, which must be set beforehand.
const std::size_t tile_frame_bytes = tile16_frame_bytes;
const std::uint8_t lifted_roof_sight = 199;
const bool tile_sets_8bit = false;

namespace {

KSN_NO_COVERAGE_HELPER std::uint16_t load16(const std::uint8_t* p) {
  std::uint16_t v;
  // Strips are plain bytes, so a pixel is copied out instead of read through a 16-bit pointer that
  // might be misaligned.
  std::memcpy(&v, p, 2);
  return v;
}

// A pixel loop, left out of the fuzz build's tracing.
KSN_NO_COVERAGE void tile16_into(std::uint16_t* buffer, const std::uint8_t* frame, bool keyed) {
  // No bounds are tested here; tile16 has done so before the call.
  std::uint16_t* dst = buffer + std::ptrdiff_t(sprite_y) * surface_pitch + sprite_x;
  for (int r = 0; r < 25; ++r) {
    const std::uint8_t* src = frame + r * 50;
    if (!keyed) {
      pixel_copies::copy_row_bytes(reinterpret_cast<std::uint8_t*>(dst), src, 50);
    } else {
      for (int c = 0; c < 25; ++c) {
        const std::uint16_t p = load16(src + 2 * c);
        if (p != 0) dst[c] = p;
      }
    }
    dst += surface_pitch;
  }
}

void tile16(sprite_strip strip16, bool keyed) {
  const std::uint8_t* frame = strip_frame(strip16, sprite_frame, tile16_frame_bytes);
  // Both buffers are required before either is written, so they never end up with the tile in just
  // one of them.
  if (frame == nullptr || back_buffer == nullptr || save_buffer == nullptr) return;
  // Tested against the buffers' own size, since this route ignores sprite_target.
  if (sprite_x < 0 || sprite_y < 0 || sprite_x > surface_pitch - 25 || sprite_y > buffer_height - 25) return;
  tile16_into(back_buffer, frame, keyed);
  tile16_into(save_buffer, frame, keyed);
}

}  // namespace

void blit_tile(sprite_strip strip) { map_blits::tile<std::uint16_t>(strip, through_colour_table{}); }
void blit_unit_frame(sprite_strip strip) { map_blits::clipped<std::uint16_t>(strip, 25, through_colour_table{}); }
void blit_unit_frame_rotated(sprite_strip strip) { map_blits::rotated<std::uint16_t>(strip, through_colour_table{}); }
void blit_tile_dithered(sprite_strip strip) {
  // With false the source steps by the drawn width plus the left clip: a frame cut by 5 at the
  // left steps 20 + 5 = 25, a whole row.
  map_blits::dithered<std::uint16_t>(strip, false, through_colour_table{});
}
void blit_sprite75(sprite_strip strip) { map_blits::clipped<std::uint16_t>(strip, 75, through_colour_table{}); }
void blit_sprite100(sprite_strip strip) { map_blits::clipped<std::uint16_t>(strip, 100, through_colour_table{}); }
void blit_square_frame(sprite_strip strip, int side) {
  map_blits::clipped<std::uint16_t>(strip, side, through_colour_table{});
}

void blit_sprite35(sprite_strip strip, int unit, int surface) {
  // The strip is tested first, so a null one leaves the sprite state untouched; place_sprite35
  // must run before the drawing, which reads the frame and clip it sets.
  if (strip.data() != nullptr && place_sprite35(unit, surface))
    map_blits::clipped<std::uint16_t>(strip, 35, through_colour_table{});
}

void blit_tile16(sprite_strip strip16) { tile16(strip16, false); }
void blit_tile16_keyed(sprite_strip strip16) { tile16(strip16, true); }

int blit_tile16_keyed_target(sprite_strip strip16, std::uint16_t key) {
  const std::uint8_t* frame = strip_frame(strip16, sprite_frame, tile16_frame_bytes);
  std::uint16_t* dst = frame ? target_box(sprite_x, sprite_y, 25, 25) : nullptr;
  if (dst == nullptr) return 0;
  for (int r = 0; r < 25; ++r, dst += sprite_target_pitch, frame += 50)
    for (int c = 0; c < 25; ++c) {
      const std::uint16_t p = load16(frame + 2 * c);
      if (p != key) dst[c] = p;
    }
  // Means the tile fitted, even if every pixel equalled the key.
  return 1;
}

void blit_ground_tile(sprite_strip strip) { blit_tile16(strip); }
// With this key a pixel of value 0 is drawn, unlike in blit_tile16_keyed.
int blit_foreground_tile(sprite_strip strip) { return blit_tile16_keyed_target(strip, 0x3E0); }

int blit_floor_tile(sprite_strip strip) {
  const std::uint8_t* src = strip_frame(strip, sprite_frame, tile16_frame_bytes);
  std::uint16_t* dst = src ? target_box(sprite_x, sprite_y, 25, 25) : nullptr;
  if (dst == nullptr) return 0;
  // The target advances in pixels, the source in bytes: 25 pixels of 2 bytes make 50.
  for (int r = 0; r < 25; ++r, dst += sprite_target_pitch, src += 50) std::memcpy(dst, src, 50);
  return 1;
}

void blit_frame_to_bitmap(int surface, int frame, int frame_w, int frame_h, int x, int y, int right, int bottom,
                          int left, int top, sprite_strip strip) {
  // The true keeps the part at its place in the frame: with x = 100 and left = 5 it starts at
  // column 105.
  map_blits::frame_part<std::uint16_t>(surface, frame, frame_w, frame_h, x, y, right, bottom, left, top, strip, true,
                                       through_colour_table{});
}
#endif
