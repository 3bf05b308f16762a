#include "movement/path_requests.h"

#include "app/call_log.h"
#include "movement/unit_side_record.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::int32_t path_target_cell = 0;
std::uint8_t long_path_done = 0;
std::uint8_t path_forced = 0;

void plan_unit_path(int unit) {
  note_call("plan_unit_path", unit);
  if (unit < 0 || unit >= unit_slots || map_width <= 0 || !cell_in_map(path_target_cell)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  u.dest_x = u.step_x = (path_target_cell % map_width) * 25;
  u.dest_y = u.step_y = (path_target_cell / map_width) * 25;
  u.target_cell = path_target_cell;
  u.moving = 1;
}

void plan_follower_path(int unit) { plan_unit_path(unit); }

void run_deferred_path() {
  note_call("run_deferred_path");
  long_path_done = 0;
  for (int s = 0; s < unit_slots; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    unit_side_record& r = unit_side_records[std::size_t(s)];
    if (u.status != 0 || u.side == 1 || r.pending_path != 1) continue;
    r.pending_path = 0;
    path_target_cell = r.pending_goal;
    if (r.forced_grid_search != 0) path_forced = 1;
    plan_unit_path(s);
    path_forced = 0;
    return;
  }
}

void snap_unit_to_cell(int unit) {
  if (unit < 0 || unit >= unit_slots || map_width <= 0) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (!cell_in_map(u.cell)) return;
  u.dest_x = u.step_x = (u.cell % map_width) * 25;
  u.dest_y = u.step_y = (u.cell / map_width) * 25;
}
