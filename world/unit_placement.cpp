/*
 * Puts a unit on a cell at rest, clearing its movement, orders, fighting and skill state. The
 * position comes first, the cells are derived from it, and the roof and door steps then rely on
 * those.
 */
#include <cstdint>

#include "combat/weapon_range.h"
#include "movement/unit_side_record.h"
#include "world/doors.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

void place_unit(int slot, int cell_x, int cell_y, int facing, int) {
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(slot)];
  u.needs_update = 1;
  // 25 units to a cell: cell 10 gives 250. All four positions agree, so no movement is left over.
  u.x = u.dest_x = u.drawn_x = u.step_x = cell_x * 25;
  u.y = u.dest_y = u.drawn_y = u.step_y = cell_y * 25;
  // In inside_state 4 the unit keeps its path and waypoints.
  if (u.inside_state != 4) {
    u.path_state = 0;
    u.waypoint_index = 0;
    u.last_waypoint = 0;
    u.wait_counter = 0;
  }
  u.boat_plus_one = 0;
  u.facing = u.sent_facing = std::uint8_t(facing);
  u.status = 0;
  u.anim_counter = 0;
  u.order_flag = 0;
  u.hit_flash = 0;
  u.moving = 0;
  u.action = u.sent_action = 0;
  u.weapon_range = 5;
  u.target_slot = 99;
  u.order_code = 0;
  unit_side_records[std::size_t(slot)].fort_bound = 0;
  unit_side_records[std::size_t(slot)].player_order = 0;  // no order of the player's to walk
  u.task_flag = 0;
  u.draw_state = 1;

  // Needs the new x and y; prev_cell and the roof test below read the cells it sets.
  set_unit_cells(u);
  u.prev_cell = u.cell;

  // cell_in_map goes first, as it guards the index into tile_plane.
  const bool roof = cell_in_map(u.cell_tl) && tile_plane[u.cell_tl] >= 266 && tile_plane[u.cell_tl] <= 427;
  u.under_roof[0] = roof ? 1 : 0;
  u.under_roof[1] = u.under_roof[2] = u.under_roof[3] = 0;
  u.patrol_state = 0;
  u.patrol_index = 0;
  u.firing_step = 0;
  u.cannon_index = 255;
  u.draw_offset_y = 0;
  u.hidden_inside = 0;
  u.combat_state2 = 0;
  u.sink_depth = 0;
  u.height_step = 0;

  for (int s = 0; s < skill_count; ++s) {
    u.skill_progress[s] = 0;
    u.skill_charge[s] = 100;
    u.skill_active[s] = 0;
  }
  u.skill_marker = 255;

  if (slot < party_count) {
    u.formation_index = std::int16_t(slot);
    u.formation_leader = -1;
    u.ai_mode = 0;
  } else if (slot < first_npc_slot) {
    u.ai_mode = 0;
  } else if (u.task != 0) {
    u.ai_mode = 0;
  }
  u.building = 0;
  if (u.sprite_code != 22) operate_doors_near(slot, 0);
}
