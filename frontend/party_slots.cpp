// The party column of the party selection and the moves of the volunteers
// between the volunteer area and the party slots.
#include <algorithm>
#include <cstring>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/main_windows.h"
#include "frontend/character_summary.h"
#include "frontend/party_selection.h"
#include "frontend/portrait_drawing.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/fort_level.h"
#include "world/base_state.h"
#include "ui/game_screen.h"
#include "ui/group_panel_members.h"
#include "ui/group_panel_pictures.h"
#include "ui/message_window.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/roster.h"
#include "world/unit_table.h"

namespace {

constexpr std::uint8_t slots_no_roster = 0xFF;
constexpr int first_portrait_id = 50;
constexpr int details_button = 2, add_button = 4, remove_button = 5;
constexpr int party_full_text = 22050;   // "Le groupe est complet..."
constexpr int party_full_title = 20492;  // "Choisir Groupe"

int slots_party_slots() { return std::clamp<int>(party_count, 0, 8); }

// Every party slot keeps its own place in the column.
screen_place slot_place(int s) { return {s < 4 ? 549 : 653, 104 + 85 * (s % 4)}; }

bool slot_open(int s) { return s >= 1 && s < 8 && open_party_slots[std::size_t(s)] != 0; }

void raise(std::uint8_t& counter) {
  if (counter < 255) ++counter;
}
void lower(std::uint8_t& counter) {
  if (counter > 0) --counter;
}

void move_portrait(int entry, screen_place p) {
  set_control_x(100, first_portrait_id + entry, p.x);
  set_control_y(100, first_portrait_id + entry, p.y);
}

void restore_under_portrait(int entry) {
  const int slot = find_control(100, first_portrait_id + entry);
  if (slot != 0) restore_control_background(slot, 0);
}

// The picked volunteer's place: its home, or its party slot's place.
screen_place picked_place(int entry, int slot) {
  if (volunteer_area[std::size_t(entry)] == VOLUNTEER_AREA) return volunteer_home[std::size_t(entry)];
  return party_slot_places[std::size_t(std::clamp(slot, 0, 7))];
}

// The cell a party slot would put a volunteer on, -1 when it takes none:
// a slot chosen or fixed already, closed to volunteers, or without a cell
// of this map.
std::int64_t free_slot_cell(int s) {
  if (party_slot_fixed[std::size_t(s)] != 0 || party_slot_roster[std::size_t(s)] != slots_no_roster) return -1;
  if (s != 0 && !slot_open(s)) return -1;
  const unit_record& u = unit_table[std::size_t(s)];
  const bool from_building = u.inside_state != 0 && base_mode != 0 && base_building_entered == 5;
  const std::int64_t cell = from_building ? u.cell : level_start_cells[std::size_t(s)];
  return cell_in_map(cell) && map_width > 0 ? cell : -1;
}

}  // namespace

void draw_chosen_party() {
  for (int s = 0; s < 8; ++s) party_slot_places[std::size_t(s)] = slot_place(s);
  // Level start names the chosen party while other screens are up: only
  // the places are kept then.
  if (screen_mode != PARTY_SELECTION_SCREEN) return;
  for (int s = 0; s < slots_party_slots(); ++s) {
    // A slot that takes no volunteer holds the level's own person (a joiner
    // waiting on the map, the side's hero): not of the party chosen here.
    if (s != 0 && !slot_open(s)) continue;
    const unit_record& u = unit_table[std::size_t(s)];
    const screen_place p = party_slot_places[std::size_t(s)];
    if (s == 0 || u.side == 0) draw_wood_frame(p.x - 4, p.y - 4);
    const bool member = u.status == 0 && u.side == 0;
    if (party_slot_fixed[std::size_t(s)] != 0 || member) draw_portrait(u.roster_id, p.x, p.y);
    if (member) draw_string_centred(100, u.name, p.x + 27, p.y + 64, 0, 0);
  }
}

void draw_volunteer_area(int names) {
  for (int entry = 0; entry < volunteer_entries; ++entry) {
    if (find_control(100, first_portrait_id + entry) == 0) continue;  // not on this page
    // A volunteer in the party stands in its column, with his name there: his
    // place among the volunteers is left bare until he comes back to it.
    if (volunteer_area[std::size_t(entry)] == PARTY_AREA) {
      move_portrait(entry, party_slot_places[std::size_t(std::clamp<int>(volunteer_slot[std::size_t(entry)], 0, 7))]);
      continue;
    }
    const screen_place home = volunteer_home[std::size_t(entry)];
    draw_wood_frame(home.x - 4, home.y - 4);
    if (names == 0 && read_character(offered_volunteer(entry)))
      draw_string_centred(100, roster_scratch.name, home.x + 27, home.y + 64, 0, 0);
  }
}

void mark_volunteer(int slot) {
  if (volunteer_cursor < 0 || volunteer_cursor >= volunteer_entries) return;
  const screen_place p = picked_place(volunteer_cursor, slot);
  draw_selection_mark(p.x, p.y);
}

void update_party_buttons(int flags) {
  const int entry = volunteer_cursor;
  const int hide_flags = 0x20 | (flags & 1);
  if (offered_volunteer(entry) < 0) {
    hide_control(100, add_button, hide_flags);
    hide_control(100, remove_button, hide_flags);
    return;
  }
  const bool in_party = volunteer_area[std::size_t(entry)] == PARTY_AREA;
  // The two buttons share one place: the one going away is erased first.
  hide_control(100, in_party ? add_button : remove_button, hide_flags);
  show_control(100, in_party ? remove_button : add_button, flags & 1);
}

int assign_volunteer_slot(int entry) {
  const int roster_id = offered_volunteer(entry);
  if (roster_id < 0 || !read_character(roster_id)) return 0;
  for (int s = 0; s < slots_party_slots(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 0 && u.roster_id == roster_id) return s;
  }
  for (int s = 0; s < slots_party_slots(); ++s) {
    const std::int64_t cell = free_slot_cell(s);
    if (cell < 0) continue;
    unit_record& u = unit_table[std::size_t(s)];
    if (!load_character(s, roster_id, 0)) return 0;
    place_unit(s, int(cell % map_width), int(cell / map_width), 8);
    u.task = 1;
    u.hidden = 0;
    if (party_member_count < 255) ++party_member_count;
    raise(level_counter_1);
    raise(level_counter_2);
    raise(level_counter_7);
    party_slot_roster[std::size_t(s)] = std::uint8_t(roster_id);
    volunteer_area[std::size_t(entry)] = PARTY_AREA;
    return s;
  }
  return 0;
}

namespace {

void redraw_whole_screen(int slot) {
  paint_party_selection();
  redraw_control(0, 4);
  mark_volunteer(slot);
  update_party_buttons(0x11);
  present_rect(100, 0, 0, 800, 600);
}

}  // namespace

int add_volunteer(int redraw) {
  const int entry = volunteer_cursor;
  if (offered_volunteer(entry) < 0) return 0;
  const int s = assign_volunteer_slot(entry);
  if (s == 0 && volunteer_area[std::size_t(entry)] == VOLUNTEER_AREA) return 0;
  if (s >= 1) {
    volunteer_area[std::size_t(entry)] = PARTY_AREA;
    volunteer_slot[std::size_t(entry)] = std::uint8_t(s);
  }
  show_control(100, details_button, 0);
  restore_under_portrait(entry);
  move_portrait(entry, party_slot_places[std::size_t(s)]);
  if (redraw) redraw_whole_screen(s);
  return 1;
}

void tell_if_party_full() {
  for (int s = 0; s < slots_party_slots(); ++s)
    if (free_slot_cell(s) >= 0) return;
  set_message_text(string_resource(party_full_text));
  set_message_title(string_resource(party_full_title));
  show_message_box(10);
}

void remove_volunteer(int entry) {
  // Only a volunteer standing in a party slot leaves it; the leader's slot
  // is never emptied here.
  if (entry < 0 || entry >= volunteer_entries || volunteer_area[std::size_t(entry)] != PARTY_AREA) return;
  const int u = volunteer_slot[std::size_t(entry)];
  if (u >= 1 && u < 8) {
    unit_record& r = unit_table[std::size_t(u)];
    r.status = 1;
    r.roster_id = 99;
    std::memset(r.name, 0, sizeof r.name);
    party_slot_roster[std::size_t(u)] = slots_no_roster;
    draw_chosen_party();
    if (party_member_count > 0) --party_member_count;
    lower(level_counter_1);
    lower(level_counter_2);
    lower(level_counter_7);
  }
  volunteer_area[std::size_t(entry)] = VOLUNTEER_AREA;
}

void drop_volunteer(int redraw) {
  const int entry = volunteer_cursor;
  if (entry < 0 || entry >= volunteer_entries) return;
  const int slot = volunteer_slot[std::size_t(entry)];
  remove_volunteer(entry);
  restore_under_portrait(entry);
  move_portrait(entry, volunteer_home[std::size_t(entry)]);
  if (!redraw) return;
  redraw_whole_screen(slot);
  show_control(100, details_button, 1);
}
