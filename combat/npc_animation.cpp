#include "combat/npc_animation.h"

#include "movement/unit_side_record.h"
#include "view/unit_facing.h"
#include "world/unit_table.h"

int npc_animation_frame(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  const int step = u.anim_counter % 3;
  if (u.moving) u.anim_counter = std::uint8_t(u.anim_counter >= 2 ? 0 : u.anim_counter + 1);
  return facing16_to_row8(u.facing) * 3 + step;
}

void run_companion_command(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_side_records[std::size_t(unit)].pending_skill = 0;
}
