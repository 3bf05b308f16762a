#include "ui/pointer_cursor.h"

#include "app/main_windows.h"
#include "platform/window.h"

std::int32_t cursor_state = 0;
std::int32_t hinted_unit = 999;
std::int32_t hinted_item = 999;

void reset_pointer() {
  const plat::Hcursor arrow = plat::load_cursor(view_instance, 159);
  plat::set_cursor(arrow);
  if (main_view_window != nullptr) plat::set_class_cursor(main_view_window, arrow);
  cursor_state = 0;
  hinted_unit = hinted_item = 999;
}
