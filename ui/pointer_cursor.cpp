/*
 * Chooses the mouse cursor and the hint line by what a click under the pointer would do.
 * update_pointer_context tries its cases in a fixed order, from route drawing and cannon aiming
 * through boats, buildings, items, bare cells and units to traps and the standing order; a case
 * that settles the look ends the call, so the order is the priority. Between calls
 * custom_cursor_set holds the number of the look in place, and hinted_unit and hinted_item what
 * was last named; the cases compare against them to avoid redrawing. The pointer cell, work cell
 * and mouse position must be up to date before the call.
 */
#include "ui/pointer_cursor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/call_log.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "combat/cannons.h"
#include "combat/range_tests.h"
#include "combat/trap_skill.h"
#include "combat/weapon_range.h"
#include "frontend/shop_state.h"
#include "gfx/text.h"
#include "missions/map_triggers.h"
#include "movement/boats.h"
#include "movement/path_planner.h"
#include "movement/route_drawing.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "ui/game_input.h"
#include "ui/map_clicks.h"
#include "ui/selection.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/cell_queries.h"
#include "world/characters.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

// Holds a unit slot, 200 plus the boat number for an own boat, or 999 for nothing. Setting it to
// 999 makes the next unit under the pointer be named afresh.
std::int32_t hinted_unit = 999;
// The raw code from item_plane, not the item kind, so the same kind stored under two codes counts
// as two items.
std::int32_t hinted_item = 999;
// Where the traced leg of a drawn route ended, as a cell index. follow_route writes it even when
// the cell is off the map, so test it before using it as an index.
std::int32_t route_end_cell = 0;
// The text and place of the last hint drawn, kept so that the line can be drawn again without
// working out the case.
std::string pointer_hint;
int pointer_hint_window = 100, pointer_hint_x = 0, pointer_hint_y = 0;

namespace {

// The cursors of the pointer context, by what a click would do.
enum : int {
  // These values go to load_cursor unchanged as resource ids. They are separate from the look
  // numbers kept in custom_cursor_set.
  cursor_refused = 30,
  cursor_read = 127,
  cursor_aim = 132,
  cursor_take = 141,
  cursor_person = 142,
  cursor_tame = 143,
  cursor_out_of_reach = 144,
  cursor_rope = 147,
  cursor_spade = 148,
  cursor_match = 149,
  cursor_arrow = 159,
  cursor_board = 161,
  cursor_move = 165,
};

constexpr int nobody = 999;
constexpr int fully_visible = 70;
constexpr int main_view = 100, map_panel = 2;

bool hawk_view(int window) { return window >= 11 && window <= 19; }

plat::Hwnd handle_of(int window) { return window == main_view ? main_view_window : window_handle(window); }

void set_pointer_cursor(int window, int cursor) {
  // Both settings are needed: set_cursor changes the pointer at once, while the class cursor is
  // what Windows puts back when the mouse next moves over the window.
  const plat::Hcursor c = plat::load_cursor(view_instance, cursor);
  plat::set_cursor(c);
  if (const plat::Hwnd w = handle_of(window)) plat::set_class_cursor(w, c);
}

// The cursor of a case; a case whose look stands already changes nothing.
bool look(int window, int cursor, int state) {
  // Look numbers are finer than cursors: 2 and 13 both use cursor_refused. A new case needs a
  // number of its own if it is to replace a look already standing.
  if (custom_cursor_set == state) return false;
  set_pointer_cursor(window, cursor);
  custom_cursor_set = std::int8_t(state);
  return true;
}

void hint(int window, const char* text) {
  // A hawk view shows its hint in its own window; the main view and the map panel share the line
  // near the bottom of the main view.
  const bool hawk = hawk_view(window);
  pointer_hint = text;
  pointer_hint_window = hawk ? window : main_view;
  pointer_hint_x = hawk ? 2 : 11;
  pointer_hint_y = hawk ? 128 : view_client_height - 23;
  draw_string_cleared(pointer_hint_window, text, pointer_hint_x, pointer_hint_y, hawk ? 140 : 200, 0, 1);
}

std::string cursor_text(int id) {
  // A string that is not found becomes empty text, so callers can join the results without a test.
  const char* s = res::find_string(id);
  return s != nullptr ? s : "";
}

void hint_string(int window, int id) { hint(window, cursor_text(id).c_str()); }

// A fixed hint with its cursor, both only when the look changes.
void show(int window, int id, int cursor, int state) {
  if (custom_cursor_set == state) return;
  // Id 0 asks for an empty hint, which wipes the line left by the case before.
  if (id != 0) hint_string(window, id);
  else hint(window, "");
  look(window, cursor, state);
}

// The length is bounded by the field because a name that fills it has no terminating zero.
std::string unit_name(const unit_record& u) { return std::string(u.name, strnlen(u.name, sizeof u.name)); }

std::string item_name(int kind) {
  if (kind < 0 || kind >= int(item_names.size())) return "";
  const auto& n = item_names[std::size_t(kind)];
  return std::string(n.data(), strnlen(n.data(), n.size()));
}

// Testing map_width here also guards column_of and row_of, which divide by it; call them only for
// a cell that passed.
bool cell_on_map(std::int64_t cell) { return map_width > 0 && cell >= 0 && cell_in_map(cell); }
int column_of(std::int64_t cell) { return int(cell % map_width); }
int row_of(std::int64_t cell) { return int(cell / map_width); }

const unit_record* selected_record() {
  // The result points into the live unit table and is null when no unit slot is selected, so each
  // caller tests it first.
  const int s = selected_unit_slot();
  return s >= 0 ? &unit_table[std::size_t(s)] : nullptr;
}

bool cursor_carries(const unit_record& u, int kind) {
  for (std::int16_t item : u.inventory)
    if (item == kind) return true;
  return false;
}

// The unit standing on the cell as the occupancy plane names it, -1 none.
int unit_on_cell(std::int32_t cell) {
  // The plane stores the slot plus one, so 0 can mean empty: a value of 8 is slot 7. A unit whose
  // status is not 0 counts as absent.
  const int v = occupancy_plane[cell];
  if (v == 0 || v - 1 >= unit_slots) return -1;
  const unit_record& u = unit_table[std::size_t(v - 1)];
  return u.status == 0 ? v - 1 : -1;
}

// ---- step 2: the end of the next leg of a drawn route ----
void follow_route() {
  if (route_unit < 0 || route_unit >= unit_slots || map_width <= 0) return;
  unit_record& u = unit_table[std::size_t(route_unit)];
  const std::int32_t x = u.x, y = u.y, dest_x = u.dest_x, dest_y = u.dest_y;
  const std::uint8_t facing = u.facing;
  // trace_route_leg takes no arguments, so the leg is lent to it through the unit's own record. It
  // starts at the previous waypoint, or at the unit itself while last_waypoint is 0.
  if (u.last_waypoint > 0 && u.last_waypoint < waypoint_slots) {
    const waypoint& previous = u.waypoints[std::size_t(u.last_waypoint - 1)];
    u.x = previous.x;
    u.y = previous.y;
  }
  // Unit positions count 25 to a cell, so work cell 12 becomes 300.
  u.dest_x = work_cell_x * 25;
  u.dest_y = work_cell_y * 25;
  trace_route_leg();
  route_end_cell = probe_cell;
  // The waypoint is moved to where the trace really ended, not to the pointer. Without a free
  // slot, or with an end off the map, the list stays as it was.
  if (u.last_waypoint < waypoint_slots && cell_on_map(route_end_cell)) {
    waypoint& last = u.waypoints[std::size_t(u.last_waypoint)];
    last.cell = route_end_cell;
    last.x = column_of(route_end_cell) * 25;
    last.y = row_of(route_end_cell) * 25;
  }
  // The borrowed fields must go back before returning, or the unit itself would stand at the
  // waypoint with a new destination.
  u.x = x;
  u.y = y;
  u.dest_x = dest_x;
  u.dest_y = dest_y;
  u.facing = facing;
}

// A rower crews his boat: the pointer sees the boat, not him.
bool rows_a_boat(int slot) {
  const int b = boat_of(slot);
  if (b < 0) return false;
  const boat_record& r = boat_records[std::size_t(b)];
  // Only crew places 1 and 2 are hidden, so a passenger can still be pointed at, and so can the
  // crew of a disabled boat.
  return r.disabled == 0 && (boat_crew(r, 1) == slot || boat_crew(r, 2) == slot);
}

// The unit the pointer sees on the cell: one standing there that is not
// a boat's rower, -1 none.
int pointed_unit(std::int32_t cell) {
  const int u = unit_on_cell(cell);
  return u >= 0 && !rows_a_boat(u) ? u : -1;
}

// ---- steps 3 and 4: aiming cannons ----
bool in_arc(int d, int first, int last) {
  // Walks the sixteen directions upward with wrap-around, both ends included: from 15 to 1 it
  // tries 15, 0 and 1. The last direction must lie in 0 to 15 or the loop would not end.
  for (int k = first;; k = (k + 1) % 16) {
    if (k == d) return true;
    if (k == last) return false;
  }
}

void aim_look(bool inside) {
  if (inside) show(main_view, 20073, cursor_move, 4);
  else show(main_view, 20072, cursor_refused, 2);
}

void aim_fixed_cannon() {
  const int d = cannon_direction_to_pointer(aimed_cannon);
  // 99 means no direction, as when the pointer is on the cannon's own cell; the look then stays as
  // it was.
  if (d == 99) return;
  const int orientation = get_le32(cannon_area.data() + aimed_cannon * cannon_record_size + 4);
  // Each orientation covers three of the sixteen directions: orientation 1 accepts 3, 4 and 5, the
  // west side, and orientation 4 accepts 15, 0 and 1, the south. An orientation outside 1 to 4
  // accepts none.
  static constexpr int first[] = {3, 7, 11, 15}, last[] = {5, 9, 13, 1};
  const bool inside = orientation >= 1 && orientation <= 4 && in_arc(d, first[orientation - 1], last[orientation - 1]);
  aim_look(inside);
}

void cursor_aim_cannon_object(const unit_record& cannon) {
  const int d = direction_to_pointer_8(selected_unit_slot(), 1);
  if (d == 99) return;
  bool inside = false;
  // 100 means beyond ten cells, which leaves inside false and shows the refusal.
  if (d != 100) {
    // Facing k covers k - 1 to k + 1 of the eight directions.
    const int k = cannon.facing;
    // Adding 7 modulo 8 is one step back without going negative: facing 0 accepts 7, 0 and 1. A
    // facing above 7 accepts every direction.
    inside = k > 7 || d == k || d == (k + 1) % 8 || d == (k + 7) % 8;
  }
  aim_look(inside);
}

// ---- step 6: a boat is selected ----
// The pointer is on an own boat, where a click takes the boat before any
// unit in it.
bool on_own_boat(std::int32_t cell) {
  // The plane may not be loaded, so it is tested before it is indexed. own_boat_at_cell answers
  // 255 when there is none.
  return sight_owner_plane != nullptr && sight_owner_plane[cell] != 0 && own_boat_at_cell() != 255;
}

// A click on dry land sends the boat there too: it sails toward it and,
// under way, runs aground and lands its passenger; a click on an own boat
// selects it. Only where the boat would not stir is the order refused.
bool boat_click_refused(std::int32_t cell) {
  const int tile = tile_plane[cell];
  // These tiles are accepted at once; other cells are put to boat_order_moves.
  if (tile >= 797 && tile <= 834) return false;
  if (on_own_boat(cell)) return false;
  // A selected boat is kept in selected_unit as 200 plus its number, so 203 is boat 3.
  const int boat = selected_unit >= 200 && selected_unit < 200 + boat_slots ? selected_unit - 200 : -1;
  return !boat_order_moves(boat, column_of(cell) * 25, row_of(cell) * 25);
}

void boat_pointer(int window, std::int32_t cell) {
  const int u = on_own_boat(cell) ? -1 : pointed_unit(cell);
  // A unit on a cell that is not fully visible is treated as no unit, so neither its name nor the
  // cursor gives it away.
  if (u < 0 || visibility_plane[cell] != fully_visible) {
    if (!boat_click_refused(cell)) show(window, 0, cursor_move, 4);
    else show(window, 20065, cursor_refused, 2);
    hinted_unit = hinted_item = nobody;
    return;
  }
  if (u != hinted_unit) {
    hint(window, unit_name(unit_table[std::size_t(u)]).c_str());
    hinted_unit = u;
  }
  look(window, cursor_board, 3);
}

// An own boat under the pointer, where a click finds it before any unit:
// the click sends a selected member on land aboard, or selects the boat.
// True when the call ends here.
bool own_boat_pointer(int window, std::int32_t cell) {
  if (!on_own_boat(cell)) return false;
  const int boat = own_boat_at_cell();
  if (boat < 0 || boat >= boat_slots) return false;
  const unit_record* sel = selected_record();
  // Boarding is offered only to a side 0 unit that is not already in a boat; otherwise the click
  // selects the boat.
  const bool boards = sel != nullptr && sel->side == 0 && boat_of(selected_unit_slot()) < 0;
  // The marker shares hinted_unit with unit slots. Slots stay below 150, so boat 2, marked 202,
  // cannot be taken for a unit.
  const int marker = 200 + boat, state = boards ? 3 : 22;
  if (hinted_unit != marker || custom_cursor_set != state) hint(window, "");
  look(window, boards ? cursor_board : cursor_person, state);
  hinted_unit = marker;
  hinted_item = nobody;
  return true;
}

// ---- step 7: the fort's buildings ----
// True when the call ends here.
bool fort_building(int window, std::int32_t cell) {
  if (base_mode == 0 || visibility_plane[cell] != fully_visible) return false;
  const int region = region_plane[cell];
  const int name = region == 2 ? 21606 : region == 3 ? 21605 : region == 5 ? 21604 : region == 13 ? 21607 : 0;
  if (name == 0) return false;
  hint_string(window, name);
  // Only region 3 with the party already placed ends the call. For the other buildings the later
  // cases still choose the cursor, and order_hint leaves the name standing once look 4 is in
  // place.
  if (region == 3 && base_party_placed != 0) {
    look(window, cursor_refused, 2);
    return true;
  }
  return false;
}

// ---- step 9: an item on the cell ----
void item_look(int window, int kind, int cursor, int state) {
  hint(window, item_name(kind).c_str());
  if (cursor != 0) look(window, cursor, state);
}

bool interior_hidden(std::int32_t cell) {
  // Region 0 is open ground, and a region beyond the end of roof_lifted counts as open too.
  const int region = region_plane[cell];
  return region != 0 && region < int(roof_lifted.size()) && roof_lifted[std::size_t(region)] == 0;
}

// True when the call ends here.
bool item_pointer(int window, std::int32_t cell) {
  const int code = item_plane[cell];
  // Any unit on the cell, even a boat's rower, takes precedence over the item there.
  if (code == 0 || unit_on_cell(cell) >= 0 || visibility_plane[cell] != fully_visible) return false;
  if (code >= 30000) {
    show(window, 20070, cursor_refused, 13);
    return true;
  }
  // An item under a closed roof ends the call without a hint, so its presence is not named; an
  // item already named needs no redraw.
  if (interior_hidden(cell) || code == hinted_item) return true;
  if (code >= 128 && code <= 299) {
    // Codes 128 to 299 carry the kind plus 128, so code 134 is kind 6. With a type 2 trigger on
    // its cell that code gets the move cursor instead of the taking one.
    const int kind = code - 128;
    const map_trigger* t = trigger_at_cell(cell);
    if (code == 134 && t != nullptr && t->type == 2) {
      hinted_unit = nobody;
      item_look(window, kind, cursor_move, 4);
    } else if (code == 169) {
      show(window, 21503, cursor_match, 26);
    } else if (selection_can_pick_up()) {
      item_look(window, kind, cursor_take, 19);
    } else {
      item_look(window, kind, 0, 0);
    }
  } else if (code == 41) {
    // Code 41 and codes 47 to 56 must be tested before the general range 1 to 127, which would
    // otherwise treat them as ordinary things to pick up.
    show(window, 21503, cursor_match, 26);
  } else if (code >= 47 && code <= 56) {
    item_look(window, code, 0, 0);
  } else if (code >= 1 && code <= 127) {
    if (selection_can_pick_up()) item_look(window, code, cursor_take, 19);
  } else if (code >= 0x4000) {
    // Shop goods carry the kind plus 16384: code 16389 is kind 5. The bound on the kind comes
    // first because it also protects the table lookup.
    const int kind = code - 0x4000;
    if (kind >= shop_stock_kinds || shop_stock_entry[std::size_t(kind)].not_sold != 1) {
      show(window, 10008, cursor_refused, 2);
    } else {
      item_look(window, kind, cursor_move, 4);
    }
  } else {
    look(window, cursor_move, 4);
  }
  // Remembered even when nothing was drawn, so the next call on this item stops early. It also
  // tells order_hint that its own line has been replaced.
  hinted_item = code;
  return true;
}

// ---- step 10: a cell without a visible unit ----
// True when the call ends here.
bool empty_cell(int window, std::int32_t cell) {
  const int tile = tile_plane[cell];
  const unit_record* sel = selected_record();
  const bool interior = region_plane[cell] != 0 && !interior_hidden(cell);
  // The order matters: the special tiles come before the general test for a blocked cell, which
  // could otherwise refuse them.
  if (tile == 852) {
    show(window, 20068, cursor_read, 15);
  } else if ((tile == 552 || tile == 558) && interior) {
    show(window, 20069, cursor_read, 18);
  } else if (tile == 851) {
    // This selected unit gets the move cursor on the remaining cells, blocked ones included, since
    // the tests below are not reached.
    show(window, 20070, cursor_refused, 13);
  } else if (sel != nullptr && sel->sprite_code == 22) {
    show(window, 20071, cursor_move, 4);
  } else if (tile >= 835 && tile <= 850 && underground == 0 && sel != nullptr && sel->skill_state[9] == 1) {
    show(window, 20021, cursor_match, 26);
  } else if (is_cell_blocked(cell) != 0 && is_cell_usable(cell) == 0) {
    show(window, 20071, cursor_refused, 2);
  } else {
    return false;
  }
  return true;
}

// ---- step 11: a visible unit on the cell ----
bool tamed_companion(const unit_record& u) {
  // An animal counts as tamed only while its task matches its sprite; the same sprite with another
  // task is wild.
  return (u.sprite_code == 22 && u.task == 11) || (u.sprite_code == 38 && u.task == 102) ||
         (u.sprite_code == 19 && u.task == 12) || (u.sprite_code == 23 && u.task == 16);
}

int tamed_kind_sprite(int skill) {
  switch (skill) {
    case 2: return 38;
    case 11: return 22;
    case 12: return 19;
    case 16: return 23;
    default: return -1;
  }
}

void attack_look(int window, int u) {
  if (unit_attackable_by_selection(u)) look(window, cursor_aim, 16);
  else look(window, cursor_out_of_reach, 21);
}

// True when the call ends here (a unit that counts is on the cell).
bool unit_pointer(int window, std::int32_t cell) {
  const int u = pointed_unit(cell);
  if (u < 0 || visibility_plane[cell] < fully_visible) return false;
  // A unit already named keeps its look, so whether it can be attacked is not worked out again
  // while hinted_unit stays the same.
  if (u == hinted_unit) return true;
  const unit_record& r = unit_table[std::size_t(u)];
  // Such a unit is passed over without a hint, and the call goes on to the trap and order cases.
  if (r.pointer_flag != 0 || r.hidden != 0 || r.skill_active[3] != 0) return false;
  // Under this call's cursor rule the look goes on the main view.
  const int cursor_window = main_view;
  if (r.side == 2) {
    hint(window, unit_name(r).c_str());
    // With no animal skill in use a tamed companion can be selected. With one in use, only an
    // untamed animal of the matching kind gets the taming cursor; the rest are judged as targets.
    if (animal_control_skill == 0 && tamed_companion(r)) look(cursor_window, cursor_person, 22);
    else if (animal_control_skill != 0 && r.sprite_code == tamed_kind_sprite(animal_control_skill) &&
             !tamed_companion(r))
      look(cursor_window, cursor_tame, 20);
    else attack_look(cursor_window, u);
  } else if (r.side == 1) {
    // Under either of these skills a fixed string stands in for the unit's real name.
    if (r.skill_active[14] != 0) hint_string(window, 20066);
    else if (r.skill_active[15] == 2) hint_string(window, 20067);
    else hint(window, unit_name(r).c_str());
    attack_look(cursor_window, u);
  } else {
    if (r.task == 56) {
      hint_string(window, 21706);
    } else {
      hint(window, unit_name(r).c_str());
      if (r.side == 3 && r.task == 52) {
        // The unit is named but cannot be chosen, so the call ends before the person cursor is
        // set.
        look(cursor_window, cursor_refused, 2);
        hinted_unit = u;
        return true;
      }
    }
    look(cursor_window, cursor_person, 22);
  }
  hinted_unit = u;
  return true;
}

// ---- step 12: traps the selected unit can lay ----
bool trap_place(int window, std::int32_t cell) {
  const unit_record* sel = selected_record();
  if (sel == nullptr || sel->side != 0 || sel->skill_active[5] != 2 || underground != 0) return false;
  // Item 14 is tried first, so a unit carrying both 13 and 14 sees the rope on a cell that suits
  // it.
  if (cursor_carries(*sel, 14) && is_rope_trap_cell(cell)) {
    show(window, 21501, cursor_rope, 24);
    return true;
  }
  if (!cursor_carries(*sel, 13)) return false;
  const std::int64_t col = column_of(cell), row = row_of(cell);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const std::int64_t c = col + dx, r = row + dy;
      // A pit needs the whole block of three by three cells. Column and row are checked apart
      // because a column of -1 would otherwise land on the end of the row above; so no pit fits on
      // the map's edge.
      if (c < 0 || r < 0 || c >= map_width || r >= map_height) return false;
      if (!is_diggable_cell(std::int32_t(r * map_width + c), 4)) return false;
    }
  show(window, 21502, cursor_spade, 25);
  return true;
}

// ---- step 13: the selected unit's standing order ----
void order_hint(int window) {
  // The line already stands and no item hint has replaced it, so there is nothing to draw.
  if (custom_cursor_set == 4 && hinted_item == nobody) return;
  const unit_record* sel = selected_record();
  std::string line;
  if (sel != nullptr && (sel->side == 0 || sel->side == 3)) {
    const int order = sel->order_code;
    if (order == 0 || order > 17) line = cursor_text(21021);
    else if (order == 7 && base_mode != 0) line = cursor_text(21038) + cursor_text(1027);
    else line = cursor_text(21038) + cursor_text(21021 + order);
  } else if (hawk_view(window)) {
    line = cursor_text(21021);
  }
  hint(window, line.c_str());
  // Set directly rather than through look, because look 4 may already stand with an item's name
  // that has just been replaced.
  set_pointer_cursor(window, cursor_move);
  custom_cursor_set = 4;
  hinted_unit = hinted_item = nobody;
}

// The main view's pointer lies where a click means something.
bool main_view_point_counts() {
  // Accepts x from 8 to the width less 6 and y from -9 to the height less 6; a y slightly above
  // the view still counts.
  if (mouse_x < 8 || mouse_x >= view_client_width - 5 || mouse_y >= view_client_height - 5) return false;
  return mouse_y >= -9;
}

}  // namespace

void reset_pointer() {
  const plat::Hcursor arrow = plat::load_cursor(view_instance, cursor_arrow);
  plat::set_cursor(arrow);
  if (main_view_window != nullptr) plat::set_class_cursor(main_view_window, arrow);
  // Look 0 is the plain arrow, so the next case with any other number sets its cursor again. The
  // hint text already drawn is not wiped here.
  custom_cursor_set = 0;
  hinted_unit = hinted_item = nobody;
}

void update_pointer_context(int window) {
  note_call("update_pointer_context", window);
  if (window == main_view && !main_view_point_counts()) return;
  if (window != main_view && window != map_panel && !hawk_view(window)) return;
  // Every case below indexes the map planes or divides by the map width, so nothing may run before
  // this test.
  if (map_width <= 0 || !cell_on_map(pointer_cell)) return;
  const std::int32_t cell = pointer_cell;
  // While a route is drawn the cursor is left alone and only the next leg is followed.
  if (route_drawing_mode != 0) {
    follow_route();
    return;
  }
  if (aimed_cannon >= 0 && aimed_cannon < level_cannon_slots) {
    aim_fixed_cannon();
    return;
  }
  const unit_record* sel = selected_record();
  if (sel != nullptr && sel->side == 53) {
    cursor_aim_cannon_object(*sel);
    return;
  }
  if (dynamite_button_down != 0 && sel != nullptr) {
    // Up to five cells away on each axis is allowed: from x 250, cell 10, work cell 15 passes and
    // 16 is refused. Within reach the ordinary cases go on.
    if (std::abs(work_cell_x - sel->x / 25) > 5 || std::abs(work_cell_y - sel->y / 25) > 5) {
      show(main_view, 20072, cursor_refused, 2);
      return;
    }
  }
  if (boat_selected != 0) {
    boat_pointer(window, cell);
    return;
  }
  ignored_unit = selected_unit;
  if (fort_building(window, cell)) return;
  // The pointer is in the client area but past the drawn view, so the arrow and an empty hint
  // apply instead of whatever the map holds there.
  if (window == main_view && (mouse_x > view_width || mouse_y > view_height)) {
    show(window, 0, cursor_arrow, 0);
    return;
  }
  if (own_boat_pointer(window, cell)) return;
  if (item_pointer(window, cell)) return;
  const int on_cell = pointed_unit(cell);
  const bool unit_seen = on_cell >= 0 && visibility_plane[cell] >= fully_visible;
  // empty_cell is skipped when a unit is in sight, so the tile under a unit does not hide it.
  if (!unit_seen && empty_cell(window, cell)) return;
  if (unit_seen && unit_pointer(window, cell)) return;
  if (trap_place(window, cell)) return;
  order_hint(window);
}

bool selection_can_pick_up() {
  const unit_record* sel = selected_record();
  // The single selected unit is the quick answer; otherwise one able unit among all those marked
  // selected is enough.
  if (sel != nullptr && sel->side == 0) return true;
  for (int s = 0; s < unit_slots; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.selected == 0) continue;
    if (u.side == 0 || (u.sprite_code == 23 && u.task == 16)) return true;
  }
  return false;
}

int cannon_direction_to_pointer(int cannon) {
  if (cannon < 0 || cannon >= level_cannon_slots || map_width <= 0) return 99;
  // A cannon's record starts with its cell, followed by its orientation four bytes in.
  const std::int32_t at = get_le32(cannon_area.data() + cannon * cannon_record_size);
  if (!cell_on_map(at)) return 99;
  const std::int64_t dx = std::int64_t(pointer_cell % map_width) - column_of(at);
  const std::int64_t dy = std::int64_t(pointer_cell / map_width) - row_of(at);
  if (dx == 0 && dy == 0) return 99;
  // Directions run clockwise from south: 0 south, 4 west, 8 north, 12 east. Even numbers need an
  // exact axis or diagonal, and odd ones fill the gaps: three cells east and one south gives 13,
  // between 12 and 14.
  if (dx == 0) return dy > 0 ? 0 : 8;
  if (dy == 0) return dx < 0 ? 4 : 12;
  const std::int64_t ax = std::llabs(dx), ay = std::llabs(dy);
  if (dx > 0 && dy > 0) return ax == ay ? 14 : ay > ax ? 15 : 13;  // south-east
  if (dx > 0) return ax == ay ? 10 : ax < ay ? 9 : 11;             // north-east
  if (dy > 0) return ax == ay ? 2 : ax < ay ? 1 : 3;               // south-west
  return ax == ay ? 6 : ax < ay ? 7 : 5;                           // north-west
}

bool unit_attackable_by_selection(int unit) {
  if (unit < 0 || unit >= unit_slots) return false;
  const unit_record& target = unit_table[std::size_t(unit)];
  int attacker = -1;
  if (const unit_record* sel = selected_record(); sel != nullptr && (sel->side == 0 || sel->side == 3)) {
    const int s = selected_unit_slot();
    if (creature_name_string(sel->sprite_code) != 0) {
      // An animal of the party: only a bear or a wolf, and only beside it.
      if (sel->sprite_code != 19 && sel->sprite_code != 38) return false;
      // Beside means at most one cell away on each axis, diagonals included.
      const bool beside = std::abs(sel->x / 25 - target.x / 25) <= 1 && std::abs(sel->y / 25 - target.y / 25) <= 1;
      return beside && custom_cursor_set != 3;
    }
    attacker = s;
  } else {
    // Without a single side 0 or 3 unit, the highest selected slot with a weapon range under 999
    // speaks for the group.
    for (int s = unit_slots - 1; s >= 0 && attacker < 0; --s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (s >= people_count || u.status != 0 || u.selected == 0 || u.side == 1 || u.action == 9) continue;
      if (weapon_range(s) < 999) attacker = s;
    }
  }
  if (attacker < 0) return false;
  unit_record& a = unit_table[std::size_t(attacker)];
  const std::uint8_t target_before = a.target_unit;
  // target_in_weapon_range is given only the attacker, so the target is lent to it through
  // target_unit and put back afterwards; otherwise pointing at a unit would change whom the
  // attacker aims at. weapon_range keeps the fresh value.
  a.target_unit = std::uint8_t(unit);
  a.weapon_range = std::uint8_t(weapon_range(attacker));
  const bool in_range = target_in_weapon_range(attacker);
  a.target_unit = target_before;
  return in_range && custom_cursor_set != 3;
}

int direction_to_pointer_8(int unit, int check_range) {
  if (unit < 0 || unit >= unit_slots || map_width <= 0) return 99;
  const unit_record& u = unit_table[std::size_t(unit)];
  const std::int64_t dx = std::int64_t(pointer_cell % map_width) - u.x / 25;
  const std::int64_t dy = std::int64_t(pointer_cell / map_width) - u.y / 25;
  if (dx == 0 && dy == 0) return 99;
  // Compares squares to avoid a root: six cells across and eight down gives exactly 100 and is
  // still in range.
  if (check_range != 0 && dx * dx + dy * dy > 100) return 100;
  if (dx == 0) return dy > 0 ? 0 : 4;
  if (dy == 0) return dx < 0 ? 2 : 6;
  // Directions run clockwise from south in eight steps, and any offset off both axes counts as a
  // diagonal: one cell east and nine south gives 7.
  if (dx < 0) return dy > 0 ? 1 : 3;
  return dy < 0 ? 5 : 7;
}
