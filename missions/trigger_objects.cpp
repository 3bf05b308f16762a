/*
 * Turns the overlay value of a map cell into a picture and ends finished animations. The value
 * picks a sprite sheet and a frame; the frame is blitted where the whole cell lies in the view,
 * and the cell is marked for redraw whether or not anything was drawn.
 */
#include "missions/trigger_objects.h"

#include "app/interface_images.h"
#include "gfx/blitters.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/map_planes.h"

namespace {

// The sheet and frame of an overlay value: 1..109 smoke, 128..135 rubble,
// 200..231 crater; other values only mark their cell.
const std::uint8_t* overlay_frame(int v, int* frame, std::size_t* sheet_bytes) {
  if (v >= 1 && v <= 109) {
    *frame = v;
    *sheet_bytes = smoke_sprites.size();
    return smoke_sprites.data();
  }
  if (v >= 128 && v <= 135) {
    *frame = v - 128;
    *sheet_bytes = small_explosion_frames.size();
    return small_explosion_frames.data();
  }
  if (v >= 200 && v <= 231) {
    *frame = v - 200;
    *sheet_bytes = big_explosion_frames.size();
    return big_explosion_frames.data();
  }
  return nullptr;
}

}  // namespace

void draw_overlay_cell(std::int32_t cell) {
  if (overlay_plane == nullptr || map_width <= 0 || !cell_in_map(cell)) return;
  int frame = 0;
  std::size_t bytes = 0;
  const std::uint8_t* sheet = overlay_frame(overlay_plane[cell], &frame, &bytes);
  const int x = (cell % map_width - scroll_x) * 25, y = (cell / map_width - scroll_y) * 25;
  // A frame takes 25 x 25 = 625 bytes, so smoke value 109 needs a sheet of at least 110 x 625 =
  // 68750 bytes.
  if (sheet && std::size_t(frame + 1) * 625 <= bytes && x >= 0 && y >= 0 && x <= view_width - 25 &&
      y <= view_height - 25)
    blit_frame8(100, frame, x, y, 25, 25, sheet);
  mark_cell_for_redraw(cell);
}

void clear_overlay_cell(std::int32_t cell, int mark) {
  if (overlay_plane == nullptr || cell < 0 || cell >= plane_cell_capacity) return;
  const std::uint8_t v = overlay_plane[cell];
  // 110 and 136 lie one past the last smoke and rubble frames, but 224 to 231 are still drawable
  // crater frames (24 to 31).
  if (v == 110 || v == 136 || (v >= 224 && v <= 231)) overlay_plane[cell] = 0;
  if (mark == 1) mark_cell_for_redraw(cell);
}
