/*
 * Holds the separate steps that follow a death; damage_unit_networked empties the boat seat first,
 * then lays down the body and frees the companions. Each step checks its slot number and can be
 * called alone.
 */
#include "combat/corpses.h"

#include "combat/companions.h"
#include "movement/boats.h"
#include "view/item_cell.h"
#include "view/unit_drawing.h"
#include "view/view_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {
constexpr int corpse_cell_px = 25;
constexpr int body_item = 300;
}  // namespace

void lay_down_corpse(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  // Comes before the position changes below, while x and y still say where the unit was drawn.
  restore_unit_background(unit);
  u.moving = 0;
  u.action = 0;
  u.health = 0;
  u.drawn_x = u.x;
  u.drawn_y = u.y + u.draw_offset_y;
  // Whole-number division drops the remainder: 137 becomes 125. drawn_x and drawn_y above keep the
  // position from before this.
  u.x = u.x / corpse_cell_px * corpse_cell_px;
  u.y = u.y / corpse_cell_px * corpse_cell_px;
  u.selected = 0;
  u.stepped = u.side == 0 ? 100 : 0;
}

void release_companions(int master) {
  if (master < 0 || master >= unit_slots) return;
  for (std::int32_t s = 0; s < unit_slots && s < unit_count; ++s) {
    unit_record& c = unit_table[std::size_t(s)];
    // Companions sit in the slots after the people. companion_of reads the task, so it must be
    // asked before the task is cleared.
    if (s < people_count || c.status != 0 || c.leader_slot != master || companion_of(c) == nullptr) continue;
    c.task = 0;
    c.selected = 0;
  }
}

void leave_body(int unit, std::int32_t cell) {
  if (unit < 0 || unit >= unit_slots || !cell_in_map(cell) || item_plane[cell] != 0) return;
  // Sprite code 22 leaves item 322.
  item_plane[cell] = std::uint16_t(body_item + unit_table[std::size_t(unit)].sprite_code);
  occupancy_plane[cell] = 0;
  redraw_item_cell(cell, unit);
  mark_cell_for_redraw(cell);
}

void leave_boat_crew(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  // 0 means no boat, and 3 means record 2.
  const int b = unit_table[std::size_t(unit)].boat_plus_one;
  if (b < 1 || b > boat_slots) return;
  boat_record& boat = boat_records[std::size_t(b - 1)];
  if (boat.steersman == unit) {
    boat.steersman = 255;
    boat.crew[0] = -1;
  }
  for (std::int32_t& seat : boat.crew)
    if (seat == unit) seat = -1;
}
