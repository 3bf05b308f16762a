#include "combat/sight_fog.h"

#include "app/call_log.h"
#include "ui/map_panel.h"

void mark_fog_edges_in_view() {}
// Until sight paints the panel's fog and dots, they end as their painters
// will: with the view's rectangle.
void draw_fog_edges(int flag) {
  if (flag != 0) draw_map_view_rectangle();
}
void fog_edge_mask(int, int, std::int32_t) {}
void fog_edge_mask_view(int, int, std::int32_t) {}
void draw_minimap_units() { draw_map_view_rectangle(); }

#include "world/map_planes.h"
#include "world/unit_table.h"

void reveal_whole_map() {
  if (visibility_plane == nullptr || sight_owner_plane == nullptr) return;
  for (std::int32_t c = 0; c < plane_cell_capacity; ++c) {
    visibility_plane[c] = 70;
    sight_owner_plane[c] = 1;
  }
  // Every unit in play is seen.
  const int units = unit_count < unit_slots ? unit_count : unit_slots;
  for (int s = 0; s < units; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if ((u.status == 0 || u.status == 2) && u.draw_state == 0) u.draw_state = 1;
  }
}

void reveal_around_unit(int unit) { note_call("reveal_around_unit", unit); }
