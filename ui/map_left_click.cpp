/*
 * Turns a left click on the map into a selection or an order. The drag box is ended first; then
 * come the cannon being aimed, a manned cannon under the pointer, the selection box, and last the
 * single click, sorted by what unit_at_cursor found. A stage that uses the click returns, so their
 * order decides which one gets it. The helpers work on the cell and unit left in globals such as
 * pointer_cell and colliding_unit, and an order's action reaches order_unit through order_action.
 */
#include <cstdlib>

#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "combat/cannons.h"
#include "combat/companions.h"
#include "combat/skill_fields.h"
#include "combat/skill_switches.h"
#include "combat/unit_orders.h"
#include "frontend/shop_state.h"
#include "movement/boats.h"
#include "movement/collisions.h"
#include "movement/group_move.h"
#include "platform/window.h"
#include "sound/squad_chatter.h"
#include "ui/animal_control.h"
#include "ui/game_input.h"
#include "ui/game_screen.h"
#include "ui/group_panel.h"
#include "ui/map_clicks.h"
#include "ui/message_window.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "ui/spoken_notice.h"
#include "view/drag_rectangle.h"
#include "view/view_geometry.h"
#include "world/caves.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::uint8_t animal_control_skill = 0;

namespace {

constexpr std::int8_t cursor_impossible = 2, cursor_fire_here = 4;

void stop_cannon_aim() {
  if (aimed_cannon < 0) return;
  restore_cannon_aim(aimed_cannon);
  aimed_cannon = -1;
}

bool water_tile(std::int32_t cell) {
  const int t = tile_plane[cell];
  // Both ranges are inclusive and do not meet: tile 800 is water above ground only, tile 500
  // underground only.
  return underground != 0 ? t >= 473 && t <= 522 : t >= 797 && t <= 835;
}

// The order against a unit, or first the question when it asks for one.
void order_or_ask(int unit, std::uint8_t action) {
  // A zero flag orders at once. Otherwise the unit and action are left in shop_character and
  // prompt_subject for the question, and no order is given here.
  if (unit_table[std::size_t(unit)].order_flag == 0) {
    order_action = action;
    order_unit(unit);
    return;
  }
  shop_character = unit;
  prompt_subject = action;
  show_message_box(18);
}

// An empty cell: the selection walks there, or the selected boat sails.
void click_empty_cell() {
  if (selected_unit >= 200 && selected_unit < 200 + boat_slots) {
    boat_record& b = boat_records[std::size_t(selected_unit - 200)];
    // The destination is in map units, 25 to a cell: column 12 becomes 300.
    b.dest_x = work_cell_x * 25;
    b.dest_y = work_cell_y * 25;
    b.hold = 0;
    return;
  }
  if (custom_cursor_set != cursor_impossible) {
    order_group_move();
    return;
  }
  // The move is not possible: a swimmer may go into the water.
  const int s = selected_unit_slot();
  if (s >= 0) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.side == 0 && u.skill_state[swim_skill] == 1 && water_tile(pointer_cell)) {
      // The toggle can also switch swimming off, so the walk is ordered only when the skill really
      // went from 0 to 1.
      const std::uint8_t before = u.skill_active[swim_skill];
      toggle_swim_skill();
      if (before == 0 && u.skill_active[swim_skill] == 1) order_group_move();
    }
  }
  if (speech_enabled == 1) play_squad_line("e");
}

// A neutral unit or an animal: taming, a tamed animal's selection, or an
// approach.
void click_neutral(int a) {
  const int hero = selected_unit_slot();
  if (animal_control_skill != 0 && hero >= 0) {
    if (!can_control_more_animals(hero)) {
      if (animal_control_skill < skill_count) unit_table[std::size_t(hero)].skill_active[animal_control_skill] = 0;
      animal_control_skill = 0;
      redraw_skill_bar(1);
      say_notice(20452, 20453);
      return;
    }
    const companion_kind* k = companion_for_skill(animal_control_skill);
    const unit_record& animal = unit_table[std::size_t(a)];
    // The animal must be of the skill's kind and not yet at the companion's task. Otherwise the
    // click goes on below as an ordinary one, with the skill still waiting.
    if (k != nullptr && animal.sprite_code == k->sprite_code && animal.task != k->task) {
      begin_animal_control(hero, a, animal_control_skill, 1);
      return;
    }
  }
  const unit_record& animal = unit_table[std::size_t(a)];
  if (companion_of(animal) != nullptr) {
    if (animal.hidden == 0) {
      select_unit(a);
      follow_with_view(a);
    }
    return;
  }
  order_or_ask(a, 4);
}

void click_own_or_ally(int u) {
  stop_cannon_aim();
  const unit_record& unit = unit_table[std::size_t(u)];
  if (unit.task == 57) say_notice(20454, 20455);  // stuck in quicksand: its plea, then selected
  if (unit.inside_state == 4) {
    say_notice(20456, 20209);  // taken away by the enemy
  } else if (unit.inside_state == 0 && unit.hidden == 0) {
    select_unit(u);
    follow_with_view(u);
    draw_group_panel_frames();
  }
}

void click_own_boat(int b) {
  const int s = selected_unit_slot();
  if (s >= 0) {
    const unit_record& u = unit_table[std::size_t(s)];
    // A selected person who is in no boat is sent to a boat of the local side; in the other cases
    // the click selects the boat itself.
    if (u.side == 0 && boat_of(s) < 0 && boat_records[std::size_t(b)].boat_side == std::int8_t(local_side())) {
      send_unit_to_boat(b);
      cancel_group_order(s);
      return;
    }
  }
  // Numbers from 200 up stand for boats; click_empty_cell takes the 200 off again.
  selected_unit = 200 + b;
  boat_selected = 1;
  redraw_skill_bar(1);
  for (int s2 = 0; s2 < people_count && s2 < unit_slots; ++s2) {
    unit_record& o = unit_table[std::size_t(s2)];
    if (o.status == 0 && o.side != 1 && o.action != 9) o.selected = 0;
  }
}

}  // namespace

void map_left_click() {
  // Read before the flag is cleared, as the size test further down needs it. The cursor is freed
  // and the box removed ahead of the view test, so a release outside the view ends the drag too.
  const bool was_dragging = drag_box_active != 0;
  if (screen_mode == GAME_SCREEN && window_exists(5)) close_floating_window(5, 1);
  plat::clip_cursor(nullptr);
  drag_box_active = 0;
  draw_drag_rectangle(0);
  if (!inside_view(mouse_x, mouse_y)) return;
  if (pointer_on_map()) {
    if (aimed_cannon >= 0 && custom_cursor_set == cursor_fire_here) {
      set_cannon_aim_cell(aimed_cannon, pointer_cell);
      return;
    }
    const int facing = cannon_facing_at(pointer_cell);
    if (facing != 0 && select_manned_cannon(facing)) return;
  }
  const int hit = unit_at_cursor();
  // A box wider or taller than one cell selects; a smaller one is a click.
  const int z = view_zoom_in_use();
  // With a zoom of 25 a box 25 wide is still a click and 26 makes it a selection; one long side is
  // enough.
  if (was_dragging && (std::abs(drag_anchor_x - drag_corner_x) > z || std::abs(drag_anchor_y - drag_corner_y) > z)) {
    stop_cannon_aim();
    select_units_in_rectangle();
    draw_group_panel_frames();
    redraw_skill_bar(1);
    return;
  }
  // Beyond the map's edge nothing more is ordered.
  if (!pointer_on_map()) return;
  const int u = colliding_unit;
  // For an empty cell or a boat colliding_unit need not name a unit, so those two are handled
  // before its range is tested.
  if (hit == 199) click_empty_cell();
  else if (hit >= 200 && hit < 200 + boat_slots) click_own_boat(hit - 200);
  else if (u < 0 || u >= unit_slots) return;
  else if (hit == 2) click_neutral(u);
  else if (hit == 0 || hit == 3) click_own_or_ally(u);
  else if (hit == 1 && boat_of(u) < 0) order_or_ask(u, 4);
  else if (hit == 53 && unit_table[std::size_t(u)].leader_slot != 199) select_unit(u);
}
