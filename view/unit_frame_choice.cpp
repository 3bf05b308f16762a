// The frame of a single unit, chosen as the frame pass would choose it,
// for the redraws that draw one unit at a time.
#include "combat/npc_animation.h"
#include "view/unit_drawing.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/level_state.h"
#include "world/unit_table.h"

void choose_unit_frame(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.draw_state == 0 || u.status == 1 || concealed_enemy_still(unit)) return;
  firing_flag = 0;
  borrowed_shape_flag = 0;
  if (u.status == 2) {
    sprite_frame = dead_frame(unit);
  } else if (u.skill_active[14] == 0 && u.skill_active[15] != 2) {
    if (u.skill_active[10] > 1) {
      if (draw_swimming_unit(unit) && u.draw_state == 2) u.draw_state = 1;
      return;
    }
    if (u.sink_depth != 0) return;
    int frame = u.side == 2 ? npc_animation_frame(unit) : unit_animation_frame(unit, 1);
    if (frame != keep_last_frame) u.last_frame = std::uint8_t(frame);
    sprite_frame = u.last_frame;
  } else {
    u.last_frame = std::uint8_t(npc_animation_frame(unit));
    sprite_frame = u.last_frame;
    borrowed_shape_flag = 1;
  }
  if (draw_unit(unit) && u.sprite_code != 22 && !underground) draw_foreground_over_unit(unit);
}
