// The animated tiles: each paints the cell's current phase, opaque, into the
// back and the save buffer at the sprite position the renderer set for the
// cell, and marks the cell. Phase 0 is the cell's own ground tile. A frame
// the loaded sheet does not hold is not drawn and the cell not marked.
#include "view/terrain_animation.h"

#include "view/animation_clocks.h"
#include "view/map_blitters.h"
#include "view/view_state.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "combat/smoke_puffs.h"

namespace {

constexpr int snow_variant = 1;

// The index k (0 to 14) of a bridge-sheet tile, -1 for any other code.
int bridge_index(int tile) {
  static constexpr int firsts[5] = {724, 739, 744, 749, 759};
  for (int i = 0; i < 5; ++i)
    if (tile >= firsts[i] && tile <= firsts[i] + 2) return i * 3 + (tile - firsts[i]);
  return -1;
}

int tile_at(std::int32_t cell) {
  if (tile_plane == nullptr || !cell_in_map(cell)) return -1;
  return tile_plane[cell];
}

// Draws frame `frame` of the sheet (the plain ground tile when sheet is the
// ground set) and marks the cell when it was drawn.
void paint(std::int32_t cell, const std::vector<std::uint8_t>& sheet, int frame) {
  const sprite_strip strip(sheet.data(), sheet.size());
  if (strip_frame(strip, frame, tile_frame_bytes) == nullptr) return;
  const int saved = sprite_frame;
  sprite_frame = frame;
  blit_ground_tile(strip);
  sprite_frame = saved;
  mark_cell_for_redraw(cell);
}

void paint_phase(std::int32_t cell, int tile, int phase, const std::vector<std::uint8_t>& sheet, int first, int gap) {
  if (phase == 0) paint(cell, ground_tiles, tile);
  else paint(cell, sheet, first + (phase == 2 ? gap : 0));
}

bool holds_item(std::int32_t cell) { return item_plane != nullptr && item_plane[cell] != 0; }

}  // namespace

int is_animated_tile(std::int32_t cell) { return bridge_index(tile_at(cell)) >= 0 ? 1 : 0; }

void draw_animated_tile(std::int32_t cell) {
  const int tile = tile_at(cell);
  const int k = bridge_index(tile);
  if (k < 0 || terrain_variant == snow_variant) return;
  paint_phase(cell, tile, phase3_counter % 3, bridge_anim_tiles, k, 15);
}

void draw_fire_tile(std::int32_t cell) {
  const int tile = tile_at(cell);
  if (tile >= 763 && tile <= 778) {
    // Flames change on every third world step only.
    if (phase9_counter % 3 != 0) return;
    const int phase = phase9_counter / 3;
    if (phase == 1 && (tile - 763) % 4 == 0) spawn_smoke_at_cell(cell);
    paint_phase(cell, tile, phase, terrain_anim_tiles, tile - 763, 16);
  } else if (tile >= 779 && tile <= 796) {
    if (terrain_variant == snow_variant) return;
    paint_phase(cell, tile, phase3_counter % 3, terrain_anim_tiles, 32 + (tile - 779), 18);
  }
}

void draw_cycling_tile(std::int32_t cell) {
  const int tile = tile_at(cell);
  if (tile != 997) return;
  if (phase9_counter >= 8) paint(cell, ground_tiles, tile);
  else paint(cell, terrain_anim_tiles, 68 + phase9_counter);
}

void draw_water_tile(std::int32_t cell) {
  const int tile = tile_at(cell);
  if (tile < 797 || tile > 834 || terrain_variant == snow_variant || holds_item(cell)) return;
  paint_phase(cell, tile, phase3_counter % 3, water_anim_tiles, tile - 797, 38);
}

void draw_water_edge_tile(std::int32_t cell) {
  const int tile = tile_at(cell);
  if (terrain_variant == snow_variant || tile < 0 || holds_item(cell)) return;
  if (underground) {
    if (tile >= 523 && tile <= 659) paint_phase(cell, tile, phase3_counter % 3, water_edge_tiles, tile - 523, 137);
  } else if (tile >= 1082 && tile <= 1148) {
    paint_phase(cell, tile, phase3_counter % 3, water_edge_tiles, tile - 1082, 68);
  }
}
