#include "missions/trigger_objects.h"

#include "view/view_state.h"
#include "world/map_planes.h"

void draw_overlay_cell(std::int32_t cell) { mark_cell_for_redraw(cell); }

void clear_overlay_cell(std::int32_t cell, int mark) {
  if (overlay_plane == nullptr || cell < 0 || cell >= plane_cell_capacity) return;
  const std::uint8_t v = overlay_plane[cell];
  if (v == 110 || v == 136 || (v >= 224 && v <= 231)) overlay_plane[cell] = 0;
  if (mark == 1) mark_cell_for_redraw(cell);
}
