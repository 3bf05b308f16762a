#include "ui/hawk_view.h"

#include "app/floating_windows.h"
#include "movement/boats.h"
#include "view/closeup_drawing.h"
#include "view/closeup_state.h"
#include "view/sprite_state.h"
#include "view/unit_sprite_sets.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// The area's first column or row from the unit's: two back, never past the
// last whole area, never before 1.
std::int32_t area_start(std::int64_t at, std::int64_t size) {
  if (at >= size - 5) at = size - 4;
  at -= 2;
  return std::int32_t(at < 1 ? 1 : at);
}

}  // namespace

void render_hawk_view() {
  const int j = current_closeup;
  if (j < 0 || j >= closeup_count || map_width <= 0) return;
  const int window = 11 + j;
  if (!window_exists(window)) return;
  const int unit = closeup_unit[std::size_t(j)];
  if (unit < 0 || unit >= unit_slots) return;
  const std::int32_t cell = unit_table[std::size_t(unit)].cell;
  if (!cell_in_map(cell)) return;
  target_window_front(window);
  if (!sprite_target_ready()) {
    target_back_buffer();
    return;
  }
  closeup_left[std::size_t(j)] = area_start(cell % map_width, map_width);
  closeup_top[std::size_t(j)] = area_start(cell / map_width, map_height);
  draw_closeup_terrain();
  if (canoes_needed) draw_boats_closeup();
  draw_closeup_units();
  target_back_buffer();
}
