#include "ui/zoom_change.h"

#include "gfx/view_extent.h"
#include "ui/centre_view.h"
#include "ui/game_screen.h"
#include "view/view_renderer.h"
#include "world/unit_table.h"

namespace {

// The first present own person that is selected, else the first present
// own person; -1 when there is none.
int unit_to_centre_on() {
  const int people = people_count < 0 ? 0 : people_count > unit_slots ? unit_slots : people_count;
  int first = -1;
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 0) continue;
    if (u.selected != 0) return s;
    if (first < 0) first = s;
  }
  return first;
}

}  // namespace

void apply_zoom_change() {
  apply_stored_view_size = 1;
  size_main_window();
  compute_view_extent();
  const int unit = unit_to_centre_on();
  if (unit >= 0) centre_view_on_unit(unit, 0);
  redraw_game_view(2);
  update_toolbar_buttons(0, 0x21);
}
