/*
 * Turns one right click on the main map into one action. map_right_click offers the click in a
 * fixed order to the cannon crew, the dynamite throw, the landmarks and a selected cannon object,
 * and the first that claims it ends the search; after that the unit and the item under the pointer
 * decide between click_unit and click_item. The helpers share the pointer's cell, as pointer_cell
 * for indexing the planes and as work_cell_x and work_cell_y for distances, so these must agree
 * before the click is handled.
 */
#include <algorithm>
#include <cstdlib>

#include "app/control_state.h"
#include "app/folders.h"
#include "combat/cannons.h"
#include "combat/projectiles.h"
#include "combat/spotting.h"
#include "combat/unit_orders.h"
#include "combat/unit_step.h"
#include "frontend/shop_state.h"
#include "movement/collisions.h"
#include "net/network.h"
#include "ui/game_input.h"
#include "ui/game_screen.h"
#include "ui/item_orders.h"
#include "ui/map_clicks.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "ui/pause_view.h"
#include "ui/pointer_cursor.h"
#include "ui/selection.h"
#include "ui/spoken_notice.h"
#include "view/unit_facing.h"
#include "view/view_renderer.h"
#include "world/caves.h"
#include "world/items.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr std::int16_t dynamite = 24, water_flask = 4, right_click_powder_charge = 41;
constexpr int right_click_raccoon = 23, raccoon_task = 16;
constexpr std::uint8_t right_click_fleeing = 9;

// The count is clamped so that loops over the people stay inside unit_table, whatever people_count
// holds.
int people_used() { return std::clamp(people_count, 0, unit_slots); }

// Cells between the unit's cell (its pixel position / 25) and the pointer's.
bool within(const unit_record& u, int cells) {
  // The reach is a square, since each axis is tested alone. A unit at x = 260 is in column 10, so
  // with cells = 5 it reaches columns 5 to 15.
  return std::llabs(std::int64_t(u.x) / 25 - work_cell_x) <= cells &&
         std::llabs(std::int64_t(u.y) / 25 - work_cell_y) <= cells;
}

// The selected own unit throws its first stick of dynamite at the cell when
// it lies less than 6 cells away. True when the throw was tried.
bool throw_dynamite() {
  const int s = selected_unit_slot();
  // The negative slot is ruled out before the table is indexed.
  if (dynamite_button_down == 0 || s < 0 || unit_table[std::size_t(s)].side != 0) return false;
  unit_record& u = unit_table[std::size_t(s)];
  for (std::int16_t& item : u.inventory) {
    if (item != dynamite) continue;
    // The target is stored as row * map_width + column before the projectile is spawned; on a map
    // 100 cells wide, column 7 of row 3 is cell 307.
    throw_target_cell = std::int32_t(std::int64_t(work_cell_y) * map_width + work_cell_x);
    if (within(u, 5) && spawn_projectile(5, s, 1)) {
      // The stick leaves the inventory, through the reference, only after a successful spawn. Out
      // of range or with a failed spawn, the stick and the pressed button both stay for another
      // try.
      item = 0;
      release_control(100, 51, 0x11);
      update_dynamite_button(s);
      dynamite_button_down = 0;
    }
    break;
  }
  // Reached without a throw as well, so while the button is down and an own unit is selected the
  // click goes no further.
  return true;
}

// A present unit that is not an enemy stands near enough to read the sign.
bool reader_near() {
  for (int s = 0; s < people_used(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    // The reader need not be selected, and any side other than 1 will do.
    if (u.status == 0 && u.side != 1 && within(u, 3)) return true;
  }
  return false;
}

void open_reading_panel(int window, void (*open)()) {
  if (!reader_near()) return;
  // The view is paused only outside a network game, and before the panel opens.
  if (network_mode == 0) pause_game_view(window);
  open();
}

// Signs, altars and springs on a seen cell: true when the cell was one.
bool landmark_click() {
  // An unseen cell is refused here, so the click passes on to the later handlers and does not give
  // the landmark away.
  if (sight_owner_plane[pointer_cell] == 0) return false;
  const int tile = tile_plane[pointer_cell];
  if (tile == 852) {
    open_reading_panel(21, open_sign_panel);
    return true;
  }
  if (tile == 552 || tile == 558) {
    open_reading_panel(29, open_altar_panel);
    return true;
  }
  if (tile < 979 || tile > 996) return false;
  // A spring: the first own unit near it with a flask drinks.
  for (int s = 0; s < std::min(100, unit_slots); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 0 || !within(u, 5)) continue;
    // The flask is looked for but not used up, so the same unit can drink again.
    if (std::find(std::begin(u.inventory), std::end(u.inventory), water_flask) == std::end(u.inventory)) continue;
    u.morale = 100;
    // One unit drinks per click: the first in slot order, not the nearest.
    break;
  }
  return true;
}

// A selected cannon object turns toward the pointer or fires at its cell.
bool aim_cannon_object() {
  const int s = selected_unit_slot();
  if (s < 0 || unit_table[std::size_t(s)].side != 53) return false;
  unit_record& c = unit_table[std::size_t(s)];
  if (custom_cursor_set == 2) {
    c.action = 0;
    const int d = direction_to_pointer_8(s, 1);
    // A result of 8 or more is no direction, and the old facing is then kept.
    if (d < 8) c.facing = std::uint8_t(d);
  } else {
    c.action = 3;
    c.target_cell = pointer_cell;
  }
  return true;
}

// The selected units turn to look at the cell, without moving.
void look_at_cell() {
  const std::int32_t x = work_cell_x * 25, y = work_cell_y * 25;
  // Both passes below use this one filter, so the units that turn are the units whose surroundings
  // are revealed.
  const auto lookers = [](auto&& f) {
    for (int s = 0; s < people_used(); ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.status == 0 && u.selected != 0 && u.side != 1 && u.action != right_click_fleeing) f(s);
    }
  };
  lookers([&](int s) {
    unit_record& u = unit_table[std::size_t(s)];
    // The facing is worked out from the destination, so the clicked cell stands in for it during
    // the call. Putting the old values back keeps a marching unit on its way.
    const std::int32_t dx = u.dest_x, dy = u.dest_y;
    u.dest_x = x;
    u.dest_y = y;
    update_unit_facing(s);
    u.dest_x = dx;
    u.dest_y = dy;
  });
  lookers([](int s) { reveal_around_unit(s); });
  redraw_game_view(1);
}

// In a network game an own unit beside an unheld cannon or chest takes it
// in tow; a second click lets it go.
void tow_object(int object) {
  const int s = selected_unit_slot();
  // Outside a network game towing works only with developer_mode at 2.
  if (s < 0 || unit_table[std::size_t(s)].side != 0 || (network_mode == 0 && developer_mode != 2)) return;
  unit_record& u = unit_table[std::size_t(s)];
  unit_record& o = unit_table[std::size_t(object)];
  // A leader_slot of 199 means that nobody holds the object. The link is kept on both sides: if
  // unit 5 takes object 130, the object's leader_slot is 5 and the unit's speed_flag is 130.
  if (o.selected == 0 && o.leader_slot == 199 && u.action == 0 && within(u, 1)) {
    o.leader_slot = std::uint8_t(s);
    o.selected = 1;
    u.speed_flag = std::uint8_t(object);
  } else {
    o.leader_slot = 199;
    o.selected = 0;
    u.speed_flag = 0;
  }
}

bool fetching_raccoon(const unit_record& u) {
  // The first inventory place must be empty, so a raccoon that already carries something there
  // does not count.
  return u.sprite_code == right_click_raccoon && u.task == raccoon_task && u.inventory[0] == 0;
}

void click_unit(int hit, int target, int item) {
  if (hit == 1 || hit == 2) {
    if (unit_table[std::size_t(target)].order_flag == 0) {
      order_action = 3;
      order_unit(target);
    } else {
      // The order is parked for the question of kind 18: its yes answer takes shop_character as
      // the unit and prompt_subject as the order_action. Both must be set before the box opens.
      shop_character = target;
      prompt_subject = 3;
      show_message_box(18);
    }
  } else if (hit == 199 && item == 0) {
    look_at_cell();
  } else if (hit == 53 || hit == 54) {
    tow_object(target);
  }
}

void click_item(int item) {
  const int s = selected_unit_slot();
  if (selected_unit == 199) {
    // With no single unit selected the nearest one is sent; a negative result means that none was
    // found.
    const int n = nearest_unit_of_kind(pointer_cell, 0);
    if (n >= 0) send_unit_to_item(pointer_cell, n);
    else say_notice(20444, 20445);
    return;
  }
  if (selected_unit >= 200 && selected_unit < 220) {
    say_notice(20444, 20445);
    return;
  }
  if (s < 0) return;
  unit_record& u = unit_table[std::size_t(s)];
  if (u.side == 0 && u.status == 0 && u.action != right_click_fleeing && u.selected != 0) {
    send_unit_to_item(pointer_cell, s);
  } else if (fetching_raccoon(u)) {
    // The raccoon leaves a powder charge alone, without a notice.
    if (item == right_click_powder_charge) return;
    // The destination has to be set before update_unit_facing, which turns the unit toward it.
    u.dest_x = work_cell_x * 25;
    u.dest_y = work_cell_y * 25;
    u.moving = 1;
    update_unit_facing(s);
    u.action = 2;
  } else if (s < people_used() && u.side != 0) {
    say_notice(20444, 20445);
  }
}

}  // namespace

void map_right_click() {
  if (drag_box_active != 0 || !pointer_on_map()) return;
  if (cannon_facing_at(pointer_cell) != 0) {
    assign_cannon_crew();
    return;
  }
  // The order matters: with the dynamite button down, a click on a sign throws and does not read.
  if (throw_dynamite() || landmark_click() || aim_cannon_object()) return;
  const int hit = unit_at_cursor();
  // Read after unit_at_cursor, which leaves the slot of the unit it found here.
  const int target = colliding_unit;
  const int item = item_plane[pointer_cell];
  // A fetching raccoon standing on the cell does not hide the item under it. The slot is checked
  // against the table before it is used.
  const bool raccoon_hit = hit != 199 && hit < 200 && target >= 0 && target < unit_slots &&
                           fetching_raccoon(unit_table[std::size_t(target)]);
  // Only plane values 1 to 299 count as items here; with any other value the click goes to the
  // unit or the empty cell.
  if (item == 0 || item >= 300 || (hit != 199 && hit != 0 && !raccoon_hit)) {
    if (hit >= 200) return;  // a boat
    if (hit != 199 && (target < 0 || target >= unit_slots)) return;
    click_unit(hit, target, item);
    return;
  }
  click_item(item);
}
