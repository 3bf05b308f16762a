// The 256-colour program's cell blocks: the tile's palette indices copied.
#if KSN_PALETTE8
#include "ui/minimap_blocks.h"

#include "app/floating_windows.h"
#include "ui/map_panel.h"
#include "world/level_graphics.h"

namespace {
constexpr std::size_t tile8_frame_bytes = 625;
}  // namespace

void paint_minimap_block(int x, int y, int tile) {
  std::uint8_t* bits = window_bits8(map_panel_window);
  if (bits == nullptr || tile < 0) return;
  const std::size_t frame = std::size_t(tile) * tile8_frame_bytes;
  if (frame + tile8_frame_bytes > ground_tiles.size()) return;
  const int pitch = surface_width(map_panel_window), rows = surface_height(map_panel_window);
  const int top = y + caption_height;
  if (x < 0 || top < caption_height || x + 2 > pitch || top + 2 > rows) return;
  std::uint8_t* p = bits + std::ptrdiff_t(top) * pitch + x;
  // Column 0 of rows 12 to 15 of the tile.
  p[0] = ground_tiles[frame + 300];
  p[1] = ground_tiles[frame + 325];
  p[pitch] = ground_tiles[frame + 350];
  p[pitch + 1] = ground_tiles[frame + 375];
}
#endif
