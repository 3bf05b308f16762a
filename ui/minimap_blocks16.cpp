// The high-colour program's cell blocks.
#if !KSN_PALETTE8
#include "ui/minimap_blocks.h"

#include "app/floating_windows.h"
#include "gfx/surface_target.h"
#include "ui/map_panel.h"
#include "view/map_blitters.h"
#include "world/level_graphics.h"

// The 25 x 25 picture holds two bytes a pixel, low byte first, so row 12 of column 0 starts 12 *
// 25 * 2 = 600 bytes into the tile's frame.
void paint_minimap_block(int x, int y, int tile) {
  surface_target t;
  if (!resolve_raw_surface(map_panel_window, &t) || tile < 0) return;
  const std::size_t frame = std::size_t(tile) * tile16_frame_bytes;
  if (frame + tile16_frame_bytes > ground_tiles.size()) return;
  const int top = y + caption_height, pitch = t.pitch;
  // With y negative, top falls into the caption and nothing is drawn; the block is drawn whole or
  // not at all.
  if (x < 0 || top < caption_height || x + 2 > t.width || top + 2 > t.height) return;
  auto pixel = [&](int row) {
    const std::size_t at = frame + std::size_t(row * 25) * 2;
    return std::uint16_t(ground_tiles[at] | (ground_tiles[at + 1] << 8));
  };
  std::uint16_t* p = t.bits + std::ptrdiff_t(top) * pitch + x;
  p[0] = pixel(12);
  p[1] = pixel(13);
  p[pitch] = pixel(14);
  p[pitch + 1] = pixel(15);
}
#endif
