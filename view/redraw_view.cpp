// The full redraw of the view. Until the renderer draws the static layers,
// a full redraw only settles which roofs are lifted and counts as a frame.
#include "ui/game_screen.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// Own and allied people, and a few creatures on their way in, lift the roof
// of the building they stand in.
bool lifts_roof(const unit_record& u) {
  const int type = u.sprite_code;
  const bool kind = u.side == 0 || u.side == 3 || (type == 23 && u.task == 16) || (type == 19 && u.task == 12) ||
                    (type == 38 && u.task == 102);
  return kind && u.status == 0 && u.is_object == 0 && u.inside_state == 0 && std::uint8_t(u.building) != 0 &&
         u.hidden_inside == 0;
}

}  // namespace

void redraw_game_view(int) {
  if (view_redraw_gate == 1 || view_redraw_gate == 2) {
    view_redraw_gate = 2;  // the running tick redraws once at its end
    return;
  }
  if (screen_mode != GAME_SCREEN || silent_world_update == 1) return;
  roof_lift_flag = 1;
  roof_lifted.fill(0);
  const int units = unit_count < unit_slots ? unit_count : unit_slots;
  for (int s = 0; s < units; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    const int region = std::uint8_t(u.building);
    if (lifts_roof(u) && region < region_count) roof_lifted[std::size_t(region)] = 1;
  }
  render_frame_counter = std::uint8_t((render_frame_counter + 1) % 20);
}
