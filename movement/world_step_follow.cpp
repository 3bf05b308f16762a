// The view following a walking selected unit.
#include "app/control_state.h"
#include "app/floating_windows.h"
#include "movement/world_step_internal.h"
#include "ui/group_panel.h"
#include "ui/selection.h"
#include "view/recentre_view.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace world_step {
namespace {

bool own_selected_walker(int s) {
  if (s < 0 || s >= clamp_slots(people_count)) return false;
  const unit_record& u = unit_table[std::size_t(s)];
  return u.side == 0 && u.status == 0 && u.selected != 0 && u.moving != 0;
}

// The group panel's follow buttons (60 + slot) show the followed unit.
void set_followed(int unit) {
  if (followed_unit == unit) return;
  followed_unit = unit;
  if (!window_exists(1)) return;
  const int people = clamp_slots(people_count);
  for (int s = 0; s < people; ++s) {
    if (unit_table[std::size_t(s)].side != 0) continue;
    if (s == unit) press_control(1, 60 + s, 0x11);
    else release_control(1, 60 + s, 0x11);
  }
}

}  // namespace

void follow_view() {
  if (follow_selected_option == 0) return;
  if (selected_unit == no_unit) {
    if (own_selected_walker(followed_unit)) {
      recentre_if_near_edge(followed_unit);
      return;
    }
    const int people = clamp_slots(people_count);
    for (int s = 0; s < people; ++s) {
      if (!own_selected_walker(s)) continue;
      set_followed(s);
      recentre_if_near_edge(s);
      return;
    }
    return;
  }
  // A selected boat (200 + boat) is not a unit to follow.
  if (selected_unit < 0 || selected_unit >= unit_slots) return;
  set_followed(selected_unit);
  recentre_if_near_edge(selected_unit);
}

}  // namespace world_step
