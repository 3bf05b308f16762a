// The 256-colour program's cell blocks: the tile's palette indices copied.
#if KSN_PALETTE8
#include "ui/minimap_blocks.h"

#include "app/floating_windows.h"
#include "gfx/surface_target.h"
#include "ui/map_panel.h"
#include "world/level_graphics.h"

namespace {
constexpr std::size_t tile8_frame_bytes = 625;
}  // namespace

void paint_minimap_block(int x, int y, int tile) {
  surface_target8 t;
  if (!resolve_raw_surface(map_panel_window, &t) || tile < 0) return;
  const std::size_t frame = std::size_t(tile) * tile8_frame_bytes;
  if (frame + tile8_frame_bytes > ground_tiles.size()) return;
  const int top = y + caption_height, pitch = t.pitch;
  if (x < 0 || top < caption_height || x + 2 > t.width || top + 2 > t.height) return;
  std::uint8_t* p = t.bits + std::ptrdiff_t(top) * pitch + x;
  // Column 0 of rows 12 to 15 of the tile.
  p[0] = ground_tiles[frame + 300];
  p[1] = ground_tiles[frame + 325];
  p[pitch] = ground_tiles[frame + 350];
  p[pitch + 1] = ground_tiles[frame + 375];
}
#endif
