/*
 * Holds the renderer's shared flags and adds the redraw mark to visibility bytes, for one cell or
 * a run. The mark sits on top of the fog level, which stays readable as the byte minus 71: level
 * 70 becomes 141.
 */
#include "view/view_state.h"

#include "world/map_planes.h"

std::uint8_t render_frame_counter = 0;
std::uint8_t view_redraw_gate = 0;
std::uint8_t tick_redraw_request = 0;
std::uint8_t silent_world_update = 0;
std::uint16_t roof_lift_flag = 0;
std::array<std::uint8_t, region_count> roof_lifted{};
std::uint8_t firing_flag = 0;
std::uint8_t borrowed_shape_flag = 0;

void mark_cell_for_redraw(std::int64_t cell) {
  if (visibility_plane == nullptr || !cell_in_map(cell)) return;
  if (visibility_plane[cell] < redraw_mark)
    visibility_plane[cell] = std::uint8_t(visibility_plane[cell] + redraw_mark);
}

void mark_cell_run_for_redraw(std::int64_t first, std::int64_t n) {
  if (n <= 0) return;
  // The map's cells are one range: a run whose ends lie in it lies in it whole.
  if (visibility_plane == nullptr || !cell_in_map(first) || !cell_in_map(first + n - 1)) {
    for (std::int64_t c = first; c < first + n; ++c) mark_cell_for_redraw(c);
    return;
  }
  // A byte of 71 or more is marked already; adding again would spoil its level.
  for (std::uint8_t* v = visibility_plane + first; v < visibility_plane + first + n; ++v)
    if (*v < redraw_mark) *v = std::uint8_t(*v + redraw_mark);
}
