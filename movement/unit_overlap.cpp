// Who may pass through whom, and the playable border.
#include "missions/tutorial_state.h"
#include "movement/collisions.h"
#include "movement/movement_step.h"
#include "net/network.h"
#include "view/view_scrolling.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int own = 0, enemy = 1, animal = 2, allied = 3, other_player = 4, supplier = 6;

bool own_or_allied(const unit_record& u) { return u.side == own || u.side == allied; }
bool free_animal(const unit_record& u) { return u.side == animal && u.is_object == 0; }

}  // namespace

// The first rule that matches decides, so their order matters. Some rules look at a or b alone, so
// swapping the arguments can change the answer.
bool units_may_overlap(int a_slot, int b_slot) {
  if (a_slot < 0 || a_slot >= unit_slots || b_slot < 0 || b_slot >= unit_slots) return false;
  const unit_record& a = unit_table[std::size_t(a_slot)];
  const unit_record& b = unit_table[std::size_t(b_slot)];
  const bool single = network_mode == 0;
  if (a.order_flag != 0 || b.order_flag != 0) return true;
  // Stands ahead of the friendly rules: an own unit may not pass another whose inside_state is 2,
  // unless one of them has order_flag set.
  if (b.inside_state == 2 && a.side != enemy) return false;
  if (a.task == 53 || b.task == 53) return true;
  if (own_or_allied(a) && own_or_allied(b)) return true;
  if (a.side == enemy && b.side == enemy && single) return true;
  // Tests b alone: side 0 passes through side 4 here, while the reverse pair goes on to the later
  // rules.
  if (b.side == other_player) return true;
  if (a.side == enemy && a.inside_state != 0) return true;
  if (a.inside_state == 4) return true;
  if (single && (a.status_icon != 0 || b.status_icon != 0)) return true;
  // In a network game a shared owner is enough, whatever the sides, unless b is an animal.
  if (!single && b.side != animal && a.owner == b.owner) return true;
  if (single && free_animal(a) && b.side != enemy) return true;
  if (single && free_animal(b) && a.side != enemy) return true;
  if (base_mode != 0 && ((a.side == supplier && own_or_allied(b)) || (b.side == supplier && own_or_allied(a))))
    return true;
  return false;
}

bool unit_inside_border(int unit) {
  if (unit < 0 || unit >= unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (u.y / 25 < 1 || u.x / 25 < 1) return false;
  // The box reaches to x + 24, so on a map 50 wide x = 1200 fits and 1201 does not.
  if ((u.x + 24) / 25 >= map_width - 1 || (u.y + 24) / 25 >= map_height - 1) return false;
  if (tutorial_mode == 1 && (u.x + 24) / 25 >= tutorial_map_width - 1) return false;
  return true;
}
