/*
 * Runs the screen where volunteers are dragged or sent into the leader's party, before a mission
 * or at the fort. open_party_selection prepares the slots, creates the controls and installs the
 * handlers; after that the view calls paint_party_selection and party_selection_input. Each
 * volunteer entry carries an area, a slot and a home place, and volunteer_cursor names the one the
 * next add, removal or drop works on. Mode 0 shows the screen again with the choices kept, other
 * modes start them afresh. The chosen party is drawn early, because that settles the slots'
 * places.
 */
#include "frontend/party_selection.h"

#include <algorithm>
#include <cstring>

#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/main_windows.h"
#include "frontend/character_sheet.h"
#include "frontend/character_summary.h"
#include "frontend/front_end_screen.h"
#include "frontend/leader_choice.h"
#include "frontend/portrait_drawing.h"
#include "frontend/shop_screen.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/fort_level.h"
#include "world/base_state.h"
#include "missions/orders_screen.h"
#include "net/network.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "sound/speech_lines.h"
#include "ui/game_screen.h"
#include "ui/group_panel_members.h"
#include "ui/group_panel_pictures.h"
#include "ui/message_window.h"
#include "ui/pause_view.h"
#include "ui/pointer_cursor.h"
#include "view/unit_sprite_sets.h"
#include "world/begin_play.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::uint8_t volunteer_slots_open = 0;
// 0: they fit on one page; 1: more than twelve, so two pages; 2: nobody is offered.
std::uint8_t volunteer_pages = 0;
std::uint8_t volunteer_page = 0;
std::array<std::uint8_t, volunteer_entries> volunteer_area{};
std::array<std::uint8_t, volunteer_entries> volunteer_slot{};
// Where back_home puts a portrait whose drop was refused.
std::array<screen_place, volunteer_entries> volunteer_home{};
std::array<screen_place, 8> party_slot_places{};
// 1 for slot 0, the leader's; slots waiting for a volunteer are cleared to 0.
std::array<std::uint8_t, 8> party_slot_fixed{};
std::uint8_t play_begun = 0;

namespace {

// Portraits use 50 + entry and party areas 100 + slot. party_selection_input tests the portraits
// first, so volunteer_entries must stay at 50 or less to keep the ranges apart.
enum : int {
  OK_BUTTON = 1,
  DETAILS_BUTTON = 2,
  PARTY_BACK_BUTTON = 3,
  PARTY_ADD_BUTTON = 4,
  PARTY_REMOVE_BUTTON = 5,
  PARTY_ORDERS_BUTTON = 200,
  NEXT_PAGE_BUTTON = 201,
  PREVIOUS_PAGE_BUTTON = 202,
  FIRST_PORTRAIT = 50,
  LEADER_AREA = 100,
  FIRST_SKILL_ICON = 300,
};
constexpr int skill_icons = 10;
// Four columns by three rows; the test for 13 offered in open_party_selection depends on it.
constexpr int page_size = 12;
constexpr std::uint8_t no_roster = 0xFF;


int party_slots() { return std::clamp<int>(party_count, 0, 8); }

// The offered entries of the current page: the first twelve, or the rest.
int page_entries(std::array<int, volunteer_entries>& out) {
  int n = 0, k = 0;
  for (int entry = 0; entry < volunteer_entries; ++entry) {
    if (offered_volunteer(entry) < 0) continue;
    // k counts offered entries, not table positions: with 15 offered, the first page returns
    // twelve and the second the other three, each with its own entry number.
    const bool first_page = k++ < page_size;
    if (first_page == (volunteer_page == 0)) out[std::size_t(n++)] = entry;
  }
  return n;
}

// Slot 0 is the leader's and does not count, whatever open_party_slots says of it.
bool in_volunteer_slots(int s) { return s >= 1 && s < 8 && open_party_slots[std::size_t(s)] != 0; }

void empty_slot_choice(int s) {
  party_slot_roster[std::size_t(s)] = no_roster;
  party_slot_fixed[std::size_t(s)] = 0;
}

// Modes 1 and 2: the hero holds slot 0; a slot taken by a unit of the
// level keeps it, the leader's own roster id leaves the map (the leader is
// in slot 0), and an empty slot waits for a volunteer.
void start_party_slots() {
  party_slot_roster[0] = unit_table[0].roster_id;
  party_slot_fixed[0] = 1;
  for (int s = 1; s < 8; ++s) {
    if (!in_volunteer_slots(s)) continue;
    unit_record& u = unit_table[std::size_t(s)];
    empty_slot_choice(s);
    // Status 0 is a unit present on the level; others leave the slot empty for a volunteer.
    if (u.status != 0) continue;
    if (u.roster_id == std::uint8_t(leader_roster_id)) {
      // Taken off the map, he cannot be found again by seat_level_members, which wants status 0.
      u.status = 1;
      if (party_member_count > 0) --party_member_count;
    } else {
      party_slot_roster[std::size_t(s)] = u.roster_id;
    }
  }
}

void create_buttons() {
  create_text_button(OK_BUTTON, 0, 0, 0, text_of(20149), 'l', 0, 0x40000001);
  // No way back to the leader choice once play has begun or in the fort.
  if (play_begun == 0 && base_mode == 0)
    create_text_button(PARTY_BACK_BUTTON, -10, 0, 0, text_of(20512), 'r', 0, 0x1000);
  create_text_button(DETAILS_BUTTON, -10, 0, 0, text_of(20936), 'm', 0, 0x1000);
  create_text_button(PARTY_ADD_BUTTON, -10, 0, 5, text_of(20804), 'a', 0, 0x1000);
  create_text_button(PARTY_REMOVE_BUTTON, 0, 0, 5, text_of(20803), 'p', 0, 0x1000);
  create_text_button(PARTY_ORDERS_BUTTON, -10, 0, 0, text_of(20808), 'o', 0, 0x1000);
  // Both page buttons share one place; open_party_selection hides the one that does not fit the
  // current page.
  if (volunteer_pages == 1) {
    create_text_button(NEXT_PAGE_BUTTON, 80, 350, 0, text_of(20799), 'o', 0, 0);
    create_text_button(PREVIOUS_PAGE_BUTTON, 80, 350, 0, text_of(20800), 'o', 0, 0);
  }
}

void create_volunteer_portraits() {
  std::array<int, volunteer_entries> entries{};
  const int n = page_entries(entries);
  for (int k = 0; k < n; ++k) {
    const int entry = entries[std::size_t(k)];
    const int roster_id = offered_volunteer(entry);
    read_character(roster_id);
    // Portrait k = 5 lands in column 1, row 1: x = 99 + 104 = 203, y = 84 + 85 = 169.
    const screen_place home{99 + 104 * (k % 4), 84 + 85 * (k / 4)};
    if (portrait_frame_valid(roster_id))
      create_slider_2d(FIRST_PORTRAIT + entry, home.x, home.y, portrait_width, portrait_height, portrait_sheet.data(),
                       roster_id, 0x80, 0, 0, 798, 579);
    // Stored even when no portrait control could be made, so the entry still has a place.
    volunteer_home[std::size_t(entry)] = home;
  }
}

// Needs party_slot_places filled, which draw_chosen_party does; closed slots get no area.
void create_slot_areas() {
  create_hot_area(LEADER_AREA, 1, party_slot_places[0].x, party_slot_places[0].y, portrait_width, portrait_height,
                  9999, 0);
  for (int s = 1; s < 8; ++s) {
    if (!in_volunteer_slots(s)) continue;
    const screen_place p = party_slot_places[std::size_t(s)];
    create_hot_area(LEADER_AREA + s, 1, p.x, p.y, portrait_width, portrait_height, 9999, 0);
  }
}

// A party slot of the fort emptied: its member off the map.
void empty_fort_slot(int s) {
  unit_record& u = unit_table[std::size_t(s)];
  u.status = 1;
  u.side = 0;
  u.task = 0;
  u.is_object = 0;
  u.inside_state = 0;
  u.roster_id = 99;
  std::memset(u.name, 0, sizeof u.name);
  party_slot_roster[std::size_t(s)] = no_roster;
}

// Through the rest-room door the party members already with the hero
// stand in their slots, but for those whose slot the next mission keeps
// for its own people (a hero waiting there to join): they are offered among
// the volunteers again. Through any other door the slots start empty.
void take_party_from_fort() {
  if (base_building_entered == 5) {
    build_party_member_list();
    draw_chosen_party();
    for (int s = 1; s < party_slots(); ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (s >= 8 || party_slot_flags[std::size_t(s)] == 0) continue;
      // The character is saved before empty_fort_slot can wipe the unit's name and roster id.
      save_character(s, u.roster_id);
      if (!in_volunteer_slots(s)) {
        empty_fort_slot(s);
        continue;
      }
      // Finds the member's own entry and seats its portrait on slot s; the portrait controls must
      // exist by then, since they are moved here.
      for (int entry = 0; entry < volunteer_entries; ++entry) {
        if (party_list[std::size_t(entry)] != u.roster_id) continue;
        volunteer_cursor = std::int8_t(entry);
        volunteer_area[std::size_t(entry)] = PARTY_AREA;
        volunteer_slot[std::size_t(entry)] = std::uint8_t(s);
        set_control_x(100, FIRST_PORTRAIT + entry, party_slot_places[std::size_t(s)].x);
        set_control_y(100, FIRST_PORTRAIT + entry, party_slot_places[std::size_t(s)].y);
        break;
      }
    }
    build_party_member_list();  // without the slots emptied
    return;
  }
  for (int s = 1; s < party_slots(); ++s) empty_fort_slot(s);
  // The members are off the map: every volunteer is offered again, none
  // left shown in the party with no character behind him.
  volunteer_area.fill(VOLUNTEER_AREA);
  build_party_member_list();
}

// A volunteer whose character the level already has in an open party slot
// starts in the party, on that slot: offered in the volunteer area too, he
// would stand twice on the screen and a drop would only find him his own
// slot again.
void seat_level_members() {
  // Expects the areas freshly filled with VOLUNTEER_AREA, as it marks seats and clears none.
  for (int entry = 0; entry < volunteer_entries; ++entry) {
    const int roster_id = offered_volunteer(entry);
    if (roster_id < 0) continue;
    for (int s = 1; s < party_slots(); ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (!in_volunteer_slots(s) || u.status != 0 || u.roster_id != roster_id) continue;
      volunteer_area[std::size_t(entry)] = PARTY_AREA;
      volunteer_slot[std::size_t(entry)] = std::uint8_t(s);
      break;
    }
  }
}

int portrait_entry(int user_id) { return user_id - FIRST_PORTRAIT; }
bool is_portrait(int user_id) { return user_id >= FIRST_PORTRAIT && user_id < FIRST_PORTRAIT + volunteer_entries; }

void back_home(int entry) {
  volunteer_cursor = std::int8_t(entry);
  show_control(100, DETAILS_BUTTON, 0);
  set_control_x(100, FIRST_PORTRAIT + entry, volunteer_home[std::size_t(entry)].x);
  set_control_y(100, FIRST_PORTRAIT + entry, volunteer_home[std::size_t(entry)].y);
  // The control is moved first, then the screen is painted without presenting and the controls
  // drawn over it; the single present at the end shows it all together.
  paint_party_selection();
  redraw_control(0, 4);
  mark_volunteer(volunteer_slot[std::size_t(entry)]);
  update_party_buttons(0x11);
  present_rect(100, 0, 0, 800, 600);
}

void dropped_in_volunteer_area(int entry) {
  if (entry < 0 || entry >= volunteer_entries) return;
  // A portrait from the party leaves it; one that came from this side just goes back to its place.
  if (volunteer_area[std::size_t(entry)] == PARTY_AREA) {
    volunteer_cursor = std::int8_t(entry);
    show_control(100, DETAILS_BUTTON, 0);
    drop_volunteer(1);
  } else {
    back_home(entry);
  }
}

void dropped_in_party_area(int entry) {
  if (entry < 0 || entry >= volunteer_entries) return;
  if (volunteer_area[std::size_t(entry)] == VOLUNTEER_AREA) {
    bool free_slot = false;
    // A free slot is one whose unit has a status other than 0. The scan does not look at
    // open_party_slots, so add_volunteer can still refuse.
    for (int s = 1; s < party_slots(); ++s) free_slot = free_slot || unit_table[std::size_t(s)].status != 0;
    volunteer_cursor = std::int8_t(entry);
    if (!free_slot || !add_volunteer(1)) {
      back_home(entry);
      tell_if_party_full();
    }
    return;
  }
  // Already in the party: the drop moves him within it, to whichever slot assign_volunteer_slot
  // answers.
  volunteer_cursor = std::int8_t(entry);
  show_control(100, DETAILS_BUTTON, 0);
  const int s = assign_volunteer_slot(entry);
  const int slot = find_control(100, FIRST_PORTRAIT + entry);
  // Wiped before the coordinates change, while the control still knows the old place.
  if (slot != 0) restore_control_background(slot, 0);
  set_control_x(100, FIRST_PORTRAIT + entry, party_slot_places[std::size_t(s)].x);
  set_control_y(100, FIRST_PORTRAIT + entry, party_slot_places[std::size_t(s)].y);
  paint_party_selection();
  redraw_control(0, 4);
  mark_volunteer(s);
  update_party_buttons(0x11);
  present_rect(100, 0, 0, 800, 600);
}

void press_portrait(int entry, int event) {
  if (entry < 0 || entry >= volunteer_entries) return;
  const std::uint8_t area = volunteer_area[std::size_t(entry)];
  // Picking up a portrait makes it the chosen one, loads its character and, with speech on, lets
  // it speak.
  if (event == 3) {
    volunteer_origin = area;
    volunteer_cursor = std::int8_t(entry);
    const int roster_id = offered_volunteer(entry);
    read_character(roster_id);
    if (speech_enabled == 1) play_unit_line(roster_id, "a", 0, -1);
  } else if (event == 515) {
    volunteer_origin = area;
    // Event 515 sends the portrait to the other side, by the same path as a drop there.
    if (area == VOLUNTEER_AREA) dropped_in_party_area(entry);
    else if (area == PARTY_AREA) dropped_in_volunteer_area(entry);
    else volunteer_cursor = std::int8_t(entry);
  }
}

void press_ok() {
  volunteer_origin = 10;
  show_busy_cursor();
  // In the fort the party goes to the door of the building it entered; elsewhere the shop comes
  // first, and play begins here only if open_shop returns false.
  if (base_mode != 0) {
    stop_timer_handler();
    place_party_at_door(base_building_entered);
  } else if (!open_shop()) {
    begin_play(1);
  }
  show_front_end_cursor();
}

void switch_page(int hide, int show) {
  // Flipped before the reopening, as page_entries reads it there; mode 0 keeps the areas, slots
  // and page count.
  volunteer_page = volunteer_page == 0 ? 1 : 0;
  hide_control(100, hide, 0);
  show_control(100, show, 0);
  open_party_selection(0);
}

void skill_icon_event(int icon, int event) {
  if (event == 1) {
    plat::set_class_cursor(main_view_window, plat::load_cursor(view_instance, 127));
    custom_cursor_set = 17;
  } else if (event == 2) {
    plat::set_class_cursor(main_view_window, plat::load_cursor(view_instance, 159));
  } else if ((event == 3 || event == 4) && icon < shown_skill_count) {
    // The help texts for skills start at index 21, so skill 4 opens 25; icons past
    // shown_skill_count are ignored.
    help_index = shown_skills[std::size_t(icon)] + 21;
    show_message_box(5);
  }
}

}  // namespace

void paint_party_selection() {
  load_pcx_picture(100, ".\\pcx\\summaryb.pcx", 0, 0, PCX_NO_PRESENT);
  const char* left = res::find_string(21036);
  const char* right = res::find_string(21037);
  // A missing title string is simply not drawn.
  if (left) draw_string_centred(100, left, 284, 37, 4, 0);
  if (right) draw_string_centred(100, right, 619, 37, 4, 0);
  save_surface(100);
  // With no slot open there is nothing to choose: only the picture and the titles are shown.
  if (!volunteer_slots_open) {
    hide_control(100, PARTY_ADD_BUTTON, 0);
    hide_control(100, PARTY_REMOVE_BUTTON, 0);
    return;
  }
  draw_volunteer_area(0);
  draw_chosen_party();
  draw_character_summary(volunteer_pages == 2 ? 99 : 10, 0);
  save_surface(100);
}

void party_selection_input(int, int id, int event) {
  if (is_portrait(id)) {
    press_portrait(portrait_entry(id), event);
    return;
  }
  if (id >= FIRST_SKILL_ICON && id < FIRST_SKILL_ICON + skill_icons) {
    skill_icon_event(id - FIRST_SKILL_ICON, event);
    return;
  }
  // The two area marks double as the ids of the drop targets; dropped_control_id tells which
  // portrait was let go there.
  if (id == VOLUNTEER_AREA || id == PARTY_AREA) {
    if (event != 1 || !is_portrait(dropped_control_id)) return;
    if (id == VOLUNTEER_AREA) dropped_in_volunteer_area(portrait_entry(dropped_control_id));
    else dropped_in_party_area(portrait_entry(dropped_control_id));
    return;
  }
  if (id >= LEADER_AREA && id <= LEADER_AREA + 8) {
    const int s = id - LEADER_AREA;
    // The range above runs to 108, so s < 8 guards the eight-entry array.
    if (event == 6 && s < 8 && party_slot_fixed[std::size_t(s)] != 0) show_message_box(0);
    return;
  }
  switch (id) {
    case PARTY_ORDERS_BUTTON:
      show_busy_cursor();
      pause_game_view(orders_floating_window);
      open_orders_screen(orders_floating_window, ORDERS_FROM_PARTY_SELECTION);
      show_front_end_cursor();
      return;
    case NEXT_PAGE_BUTTON: switch_page(NEXT_PAGE_BUTTON, PREVIOUS_PAGE_BUTTON); return;
    case PREVIOUS_PAGE_BUTTON: switch_page(PREVIOUS_PAGE_BUTTON, NEXT_PAGE_BUTTON); return;
    default: break;
  }
  if (event != 2) return;
  switch (id) {
    case OK_BUTTON: press_ok(); return;
    case DETAILS_BUTTON:
      show_busy_cursor();
      stop_timer_handler();
      orders_caller = ORDERS_BACK_TO_CHARACTER_SHEET;
      open_character_sheet();
      show_front_end_cursor();
      return;
    case PARTY_BACK_BUTTON:
      free_unit_sprites();
      stop_timer_handler();
      open_leader_choice();
      return;
    case PARTY_ADD_BUTTON:
      if (!add_volunteer(1)) tell_if_party_full();
      return;
    case PARTY_REMOVE_BUTTON: drop_volunteer(1); return;
    default: return;
  }
}

void open_party_selection(int mode) {
  show_front_end_cursor();
  // In the fort before the party is placed all seven slots are opened and no joiner waits;
  // otherwise the level's own data decide.
  if (base_mode != 0 && !base_party_placed) {
    waiting_joiner_roster.fill(no_waiting_joiner);
    for (int s = 1; s < 8; ++s) {
      open_party_slots[std::size_t(s)] = 1;
      unit_table[std::size_t(s)].task = 0;
      level_start_cells[std::size_t(s)] = 0;
    }
  } else {
    // Off the fort too: the slots open for volunteers are those of the
    // level now loaded.
    read_level_start_data();
  }
  volunteer_slots_open = 0;
  for (int s = 1; s < party_slots(); ++s) volunteer_slots_open |= open_party_slots[std::size_t(s)] != 0 ? 1 : 0;
  // Level 12 played alone takes no volunteers, whatever its slots say.
  if (level_number == 12 && network_mode == 0) volunteer_slots_open = 0;
  if (mode != 0) {
    const int offered = offered_volunteer_count();
    volunteer_pages = offered >= 13 ? 1 : offered == 0 ? 2 : 0;
    volunteer_page = 0;
  }
  screen_mode = PARTY_SELECTION_SCREEN;
  fit_view_for_screen();
  install_main_view_handlers(paint_party_selection, party_selection_input, no_screen_input, no_screen_timer,
                             no_screen_post_draw);
  // -1 means nobody is chosen yet, which is why the add, remove and details buttons start hidden
  // below.
  volunteer_cursor = -1;
  load_wood_frame();
  draw_chosen_party();  // the slots' places
  create_buttons();
  if (volunteer_slots_open) create_volunteer_portraits();
  if (base_mode != 0 || mode != 0) {
    party_slot_roster[0] = unit_table[0].roster_id;
    party_slot_fixed[0] = 1;
  }
  if (mode != 0) start_party_slots();
  create_slot_areas();
  if (mode != 0) {
    volunteer_area.fill(VOLUNTEER_AREA);
    seat_level_members();
    const int people = std::clamp<int>(people_count, 0, unit_slots);
    for (int s = std::max<int>(first_npc_slot, 0); s < people; ++s) unit_table[std::size_t(s)].draw_state = 0;
  }
  for (int i = 0; i < skill_icons; ++i)
    create_hot_area(FIRST_SKILL_ICON + i, 1, 135 + 31 * i, 445, 29, 29, 9999, ACCEPTS_RIGHT_BUTTON);
  create_drop_target(VOLUNTEER_AREA, 1116, 0, 0, 515, 599, 9999, 0);
  // The two targets split the screen at x = 516 without overlap.
  create_drop_target(PARTY_AREA, 1116, 516, 0, 799, 599, 9999, 0);
  hide_control(100, PARTY_REMOVE_BUTTON, 0);
  hide_control(100, PARTY_ADD_BUTTON, 0);
  hide_control(100, DETAILS_BUTTON, 0);
  if (volunteer_pages == 1) hide_control(100, volunteer_page == 0 ? PREVIOUS_PAGE_BUTTON : NEXT_PAGE_BUTTON, 0);
  for (int i = 0; i < skill_icons; ++i) hide_control(100, FIRST_SKILL_ICON + i, 0);
  // Without open slots only mode 2 redraws the view before leaving.
  if (!volunteer_slots_open) {
    if (mode == 2) redraw_main_view(1);
    return;
  }
  // Comes last, because it moves portrait controls and overrides the areas filled above.
  if (mode != 0 && base_mode != 0) take_party_from_fort();
  redraw_main_view(1);
}
