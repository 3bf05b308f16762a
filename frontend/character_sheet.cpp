/*
 * Shows one hero's sheet and acts on its buttons: to choose a leader, to move a volunteer in or
 * out of the party, or to claim a hero for a network place. network_mode and orders_caller decide
 * which set of buttons appears. volunteer_cursor is shared by these uses, a list entry for
 * volunteers and a roster id otherwise, and shown_hero turns it into a roster id. Opening installs
 * the handlers, creates the controls and then paints; later events move the cursor and repaint, or
 * leave for another screen.
 */
#include "frontend/character_sheet.h"

#include <cstring>

#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/main_windows.h"
#include "app/window_utils.h"
#include "frontend/front_end_screen.h"
#include "frontend/leader_choice.h"
#include "frontend/party_selection.h"
#include "frontend/shop_screen.h"
#include "frontend/volunteers.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/fort_level.h"
#include "missions/orders_screen.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "sound/sound_engine.h"
#include "sound/speech_lines.h"
#include "ui/game_screen.h"
#include "ui/group_panel_members.h"
#include "ui/help_hotspots.h"
#include "ui/message_window.h"
#include "ui/pause_view.h"
#include "ui/pointer_cursor.h"
#include "ui/selection.h"
#include "world/begin_play.h"
#include "world/items.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/unit_table.h"

namespace {

// The bag areas take one id per inventory slot from 300 up, so those ids must stay clear of the
// buttons, the next of which is 400.
enum : int {
  NEXT_BUTTON = 0,
  PREVIOUS_BUTTON = 1,
  CHOOSE_BUTTON = 2,
  BACK_BUTTON = 12,
  PLAY_BUTTON = 200,
  ADD_BUTTON = 201,
  BACK_TO_PARTY_BUTTON = 202,
  NEXT_VOLUNTEER_BUTTON = 203,
  PREVIOUS_VOLUNTEER_BUTTON = 204,
  ORDERS_BUTTON = 205,
  REMOVE_BUTTON = 206,
  FIRST_BAG_AREA = 300,
  NETWORK_CHOOSE_BUTTON = 400,
};


// The sheet shows a volunteer of the party selection (an entry of the
// list) or, opened from the leader choice, a hero by roster id.
bool shows_volunteer() { return orders_caller == ORDERS_BACK_TO_CHARACTER_SHEET && network_mode == 0; }

void create_sheet_controls() {
  if (network_mode != 0) {
    create_text_button(NETWORK_CHOOSE_BUTTON, 690, 555, 0, text_of(20795), 'c', 0, 0x40000000);
    create_text_button(BACK_BUTTON, -10, 0, 0, text_of(20512), 'r', 0, 0x1000);
  } else if (shows_volunteer()) {
    create_text_button(PLAY_BUTTON, 690, 555, 0, text_of(20802), 'c', 0, 0x40000000);
    create_text_button(REMOVE_BUTTON, -10, 0, 5, text_of(20803), 'p', 0, 0x1000);
    create_text_button(ADD_BUTTON, 0, 0, 5, text_of(20804), 'a', 0, 0x1000);
    create_text_button(BACK_TO_PARTY_BUTTON, -10, 0, 0, text_of(20512), 'r', 0, 0x1000);
    create_text_button(NEXT_VOLUNTEER_BUTTON, -10, 0, 0, text_of(20799), 'n', 0, 0x1000);
    create_text_button(PREVIOUS_VOLUNTEER_BUTTON, -10, 0, 0, text_of(20800), 'p', 0, 0x1000);
    create_text_button(ORDERS_BUTTON, -10, 0, 0, text_of(20808), 'o', 0, 0x1000);
  } else {
    create_text_button(CHOOSE_BUTTON, 690, 555, 0, text_of(20795), 'c', 0, 0x40000000);
    create_text_button(BACK_BUTTON, -10, 0, 0, text_of(20512), 'r', 0, 0x1000);
    create_text_button(NEXT_BUTTON, -10, 0, 0, text_of(20799), 'n', 0, 0x1000);
    create_text_button(PREVIOUS_BUTTON, -10, 0, 0, text_of(20800), 'p', 0, 0x1000);
  }
  // Four areas to a row, 27 pixels apart: slot 5 lies at x 619 + 27 = 646, y 464. The layout has
  // room for two rows; an index of 8 would land on slot 4's place.
  for (int i = 0; i < inventory_slots; ++i)
    create_hot_area(FIRST_BAG_AREA + i, 1, 619 + 27 * (i % 4), i < 4 ? 437 : 464, 25, 25, 9999, ACCEPTS_RIGHT_BUTTON);
}

// Only one of "AJOUTER" and "RETIRER" shows: by where the volunteer stands.
void show_add_or_remove(int flags) {
  if (!shows_volunteer()) return;
  // A cursor outside the list counts as not in the party, so the add button shows.
  const bool in_party = volunteer_cursor >= 0 && volunteer_cursor < volunteer_entries &&
                        volunteer_area[std::size_t(volunteer_cursor)] == PARTY_AREA;
  hide_control(100, in_party ? ADD_BUTTON : REMOVE_BUTTON, 0x20 | flags);
  show_control(100, in_party ? REMOVE_BUTTON : ADD_BUTTON, flags);
}

void repaint_sheet() {
  // Old help spots go before the new painting, or those of the previous hero could still answer
  // the pointer.
  clear_help_hotspots();
  paint_character_sheet();
  redraw_control(0, 1);
}

// Event 1 writes the item's name in the strip under the bag, event 2 wipes it and event 4 opens
// the item's help. The item is read from roster_scratch, so that record must still be the shown
// hero's.
void bag_event(int i, int event) {
  const int kind = roster_scratch.inventory[i];
  if (event == 1) {
    restore_rect(100, 615, 493, 154, 22, 0);
    // An empty slot or a kind outside the table leaves the strip blank, as it was restored just
    // before.
    if (kind > 0 && kind < int(item_names.size())) {
      char name[21];
      // Takes 20 bytes and adds the terminator, so a table name that fills its entry still ends.
      std::memcpy(name, item_names[std::size_t(kind)].data(), 20);
      name[20] = 0;
      draw_string_centred(100, name, 689, 498, 0, 0);
    }
    present_rect(100, 615, 493, 154, 22);
  } else if (event == 2) {
    restore_rect(100, 615, 493, 154, 22, 1);
  } else if (event == 4) {
    show_help_message(kind);
  }
}

void choose_leader() {
  const int roster_id = shown_hero();
  if (roster_id < 0) return;
  leader_roster_id = std::int8_t(roster_id);
  // The leader must not stand in the party list as well: each entry holding his id is emptied.
  for (std::uint8_t& e : party_list)
    if (e == std::uint8_t(roster_id)) e = empty_volunteer;
  // Relies on roster_scratch still holding the hero last painted. The last byte is kept for the
  // terminator.
  std::memcpy(player_name, roster_scratch.name, sizeof player_name - 1);
  player_name[sizeof player_name - 1] = 0;
  // Reads as many bytes as the unit's name field has, so player_name must not be the shorter of
  // the two.
  std::memcpy(unit_table[0].name, player_name, sizeof unit_table[0].name);
  load_character(0, roster_id, 0);
  volunteer_origin = 7;
  show_message_box(2);
}

void play_with_party() {
  volunteer_origin = 7;
  show_busy_cursor();
  // At the fort the party is placed at the door. Elsewhere the shop comes first, and play begins
  // directly only when open_shop answers false.
  if (base_mode != 0) {
    stop_timer_handler();
    place_party_at_door(base_party_placed ? 3 : 5);
  } else if (!open_shop()) {
    begin_play(1);
  }
  show_front_end_cursor();
}

// "AJOUTER" and "RETIRER": the party selection comes back with the shown
// volunteer still picked, and the move is made there.
void back_to_party_with(int (*move)(int)) {
  // The cursor is saved because opening the party selection may reset it, and the move acts on the
  // entry under the cursor.
  const std::int8_t picked = volunteer_cursor;
  open_party_selection(0);
  volunteer_cursor = picked;
  move(1);
}
// Gives the removal the signature that back_to_party_with expects; the 1 it returns is not used
// there.
int drop_and_report(int redraw) {
  drop_volunteer(redraw);
  return 1;
}
int add_or_tell(int redraw) {
  // A refused addition tells the player when the party is full.
  if (!add_volunteer(redraw)) tell_if_party_full();
  return 1;
}

void choose_for_network_slot() {
  const int roster_id = shown_hero();
  // With no hero shown nothing is claimed and the sheet stays open.
  if (roster_id < 0) return;
  stop_timer_handler();
  const int slot = own_player_slot();
  if (slot >= 0 && slot < 4 && selected_unit >= 0 && selected_unit < 8) {
    std::int8_t& place = network_start_table[std::size_t(slot)].claims[std::size_t(selected_unit)];
    // Frees the hero who held this place before the new one is claimed. With hero 4 in place and 9
    // chosen, claim 4 is cleared and claim 9 set. If 9 is chosen again, his claim is cleared here
    // and set again below, so the order matters.
    if (place >= 0 && place < std::int8_t(character_claims.size())) character_claims[std::size_t(place)] = 0;
    place = std::int8_t(roster_id);
  }
  if (party_member_count < 255) ++party_member_count;
  character_claims[std::size_t(roster_id)] = 1;
  // No hero stays picked, so the next sheet looks for one afresh.
  volunteer_cursor = -1;
  // Sent only after the place and the claims have changed, so the messages follow the new choice.
  send_start_screen_info(1);
  send_start_screen_info(5);
  open_net_setup_screen();
}

void leave_sheet() {
  if (network_mode != 0) {
    const int roster_id = shown_hero();
    if (roster_id >= 0) character_claims[std::size_t(roster_id)] = 0;
    send_start_screen_info(1);
  }
  stop_sound_key(NARRATOR_KEY);
  stop_timer_handler();
  open_leader_choice();
}

}  // namespace

int shown_hero() {
  // A volunteer's list entry is first turned into a roster id. The range test lets callers index
  // roster tables with any result that is not -1.
  const int id = shows_volunteer() ? offered_volunteer(volunteer_cursor) : volunteer_cursor;
  return id >= 0 && id < roster_heroes ? id : -1;
}

void next_leader_candidate() {
  const std::uint8_t side = local_side();
  // Tries the ids after the cursor and wraps round; from -1 the first tried is 0. The last try is
  // the starting id itself, so a side's only hero stays shown, and with no hero of the side the
  // cursor does not move.
  for (int k = 1; k <= roster_heroes; ++k) {
    const int id = ((volunteer_cursor < 0 ? -1 : volunteer_cursor) + k) % roster_heroes;
    if (roster_side[std::size_t(id)] == side) {
      volunteer_cursor = std::int8_t(id);
      return;
    }
  }
}

void previous_leader_candidate() {
  const std::uint8_t side = local_side();
  const int from = volunteer_cursor < 0 ? 0 : volunteer_cursor;
  for (int k = 1; k <= roster_heroes; ++k) {
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder: from 0 the first id tried is roster_heroes - 1. A cursor of -1 searches as
    // from 0.
    const int id = ((from - k) % roster_heroes + roster_heroes) % roster_heroes;
    if (roster_side[std::size_t(id)] == side) {
      volunteer_cursor = std::int8_t(id);
      return;
    }
  }
}

void paint_character_sheet() {
  load_pcx_picture(100, ".\\pcx\\selectc.pcx", 0, 0, PCX_KEEP_PALETTE | PCX_NO_PRESENT);
  const int roster_id = shown_hero();
  if (roster_id >= 0) {
    draw_hero_picture(roster_id);
    draw_character_sheet(shows_volunteer() ? 1 : 0);
    draw_hero_bag(roster_scratch);
  }
  // Saved with the hero drawn but no item name, so that bag_event can restore the strip from it.
  save_surface(100);
  // The previous hero's speech ends before the new one's line starts, or the two would overlap.
  stop_sound_group(NARRATOR_KEY);
  if (roster_id >= 0) play_man_line(roster_id);
  // Stops at row 530, above the button created at y 555.
  present_rect(100, 0, 0, 790, 530);
}

void character_sheet_input(int, int id, int event) {
  if (id >= FIRST_BAG_AREA && id < FIRST_BAG_AREA + inventory_slots) {
    bag_event(id - FIRST_BAG_AREA, event);
    return;
  }
  // The buttons of this first switch act on whatever event arrives; those of the second need event
  // 2.
  switch (id) {
    case NEXT_VOLUNTEER_BUTTON:
    case PREVIOUS_VOLUNTEER_BUTTON:
      stop_sound_key(NARRATOR_KEY);
      if (id == NEXT_VOLUNTEER_BUTTON) next_volunteer();
      else previous_volunteer();
      // The new volunteer may stand on the other side of the party, so the button pair is chosen
      // again before the repaint.
      show_add_or_remove(0);
      repaint_sheet();
      return;
    case ORDERS_BUTTON:
      stop_sound_key(NARRATOR_KEY);
      // The orders open in a floating window over the sheet, so the game view is paused and the
      // sheet is not torn down.
      pause_game_view(orders_floating_window);
      open_orders_screen(orders_floating_window, ORDERS_FROM_CHARACTER_SHEET);
      return;
    case NETWORK_CHOOSE_BUTTON:
      stop_sound_key(NARRATOR_KEY);
      choose_for_network_slot();
      return;
    default: break;
  }
  if (event != 2) return;
  switch (id) {
    case NEXT_BUTTON:
    case PREVIOUS_BUTTON:
      stop_sound_key(NARRATOR_KEY);
      if (id == NEXT_BUTTON) next_leader_candidate();
      else previous_leader_candidate();
      repaint_sheet();
      return;
    case CHOOSE_BUTTON:
      stop_sound_key(NARRATOR_KEY);
      choose_leader();
      return;
    case BACK_BUTTON: leave_sheet(); return;
    case PLAY_BUTTON:
      stop_sound_key(NARRATOR_KEY);
      play_with_party();
      return;
    case ADD_BUTTON:
      stop_sound_key(NARRATOR_KEY);
      back_to_party_with(add_or_tell);
      return;
    case REMOVE_BUTTON:
      stop_sound_key(NARRATOR_KEY);
      back_to_party_with(drop_and_report);
      return;
    case BACK_TO_PARTY_BUTTON:
      stop_sound_key(NARRATOR_KEY);
      open_party_selection(0);
      return;
    default: return;
  }
}

void character_sheet_mouse(std::uint32_t message, plat::WParam, plat::LParam) {
  if (message == plat::MSG_MOUSEMOVE) {
    // The pointer's shape follows the help spots, which the right button opens.
    const int resource = hit_test_help_hotspots(mouse_x, mouse_y) ? 127 : 159;
    plat::set_class_cursor(main_view_window, plat::load_cursor(view_instance, resource));
  } else if (message == plat::MSG_LBUTTONUP) {
    if (map_input_blocked) plat::message_beep(0);
  } else if (message == plat::MSG_RBUTTONUP) {
    show_hotspot_help(0);
  }
}

void open_character_sheet() {
  clear_help_hotspots();
  // A cursor of -1 gives the sheet no hero to draw, so one is sought before the first paint.
  if (volunteer_cursor == -1) next_volunteer();
  screen_mode = CHARACTER_SHEET_SCREEN;
  install_main_view_handlers(paint_character_sheet, character_sheet_input, character_sheet_mouse, no_screen_timer,
                             no_screen_post_draw);
  remove_maximize_box(frame_window);
  create_sheet_controls();
  // Needs the buttons created just above, as it hides one of the pair and shows the other.
  show_add_or_remove(0);
  load_item_names();  // the level's items on the ground stay
  // Comes last, since the painting uses the handlers, controls and item names set up above.
  redraw_main_view(1);
}

// Expects choose_leader to have set leader_roster_id. The orders screen gets 0 at the fort and 1
// away from it.
void leader_choice_confirmed() {
  if (leader_roster_id == std::int8_t(hero_roster_id)) toggle_hero();
  // Off the fort (a single mission) the mission's briefing follows as well.
  open_orders_screen(100, base_mode != 0 ? 0 : 1);
}
