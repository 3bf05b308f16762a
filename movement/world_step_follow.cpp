// The view following a walking selected unit.
#include "movement/world_step_internal.h"
#include "ui/group_panel.h"
#include "ui/group_panel_members.h"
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

// The group panel's follow-me buttons show the followed unit: its own
// button down (none for a unit that is no member), every other member's up.
void set_followed(int unit) {
  if (followed_unit == unit) return;
  followed_unit = unit;
  for (int k = 0; k < int(party_member_count) && k < int(party_member_list.size()); ++k) {
    const int member = party_member_list[std::size_t(k)];
    show_member_button(member_control::follow, member, member == unit);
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
