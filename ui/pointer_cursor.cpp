#include "ui/pointer_cursor.h"

#include "app/call_log.h"
#include "app/main_windows.h"
#include "platform/window.h"
#include "ui/game_input.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::int32_t hinted_unit = 999;
std::int32_t hinted_item = 999;
std::int32_t route_end_cell = 0;

void reset_pointer() {
  const plat::Hcursor arrow = plat::load_cursor(view_instance, 159);
  plat::set_cursor(arrow);
  if (main_view_window != nullptr) plat::set_class_cursor(main_view_window, arrow);
  custom_cursor_set = 0;
  hinted_unit = hinted_item = 999;
}

void update_pointer_context(int window) {
  note_call("update_pointer_context", window);
  route_end_cell = pointer_cell;
}

int direction_to_pointer_8(int unit, int check_range) {
  if (unit < 0 || unit >= unit_slots || map_width <= 0) return 99;
  const unit_record& u = unit_table[std::size_t(unit)];
  const std::int64_t dx = std::int64_t(pointer_cell % map_width) - u.x / 25;
  const std::int64_t dy = std::int64_t(pointer_cell / map_width) - u.y / 25;
  if (dx == 0 && dy == 0) return 99;
  if (check_range != 0 && dx * dx + dy * dy > 100) return 100;
  if (dx == 0) return dy > 0 ? 0 : 4;
  if (dy == 0) return dx < 0 ? 2 : 6;
  if (dx < 0) return dy > 0 ? 1 : 3;
  return dy < 0 ? 5 : 7;
}
