// The control events of the message window: the answers of its buttons,
// Escape and the close box, and the closing step every close runs.
#include <cstring>

#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/memory_blocks.h"
#include "app/modal_loop.h"
#include "app/window_utils.h"
#include "combat/unit_orders.h"
#include "frontend/campaign_panels.h"
#include "frontend/character_sheet.h"
#include "frontend/front_end_screen.h"
#include "frontend/leader_choice.h"
#include "frontend/menu_windows.h"
#include "frontend/party_choice_state.h"
#include "frontend/party_selection.h"
#include "frontend/score_counters.h"
#include "frontend/shop_screen.h"
#include "frontend/shop_state.h"
#include "frontend/shop_trade.h"
#include "frontend/title_screen.h"
#include "gfx/surfaces.h"
#include "missions/demolition.h"
#include "missions/fort_level.h"
#include "world/base_state.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/messages.h"
#include "sound/sound_engine.h"
#include "sound/speech_lines.h"
#include "ui/game_input.h"
#include "ui/game_screen.h"
#include "ui/message_box_parts.h"
#include "ui/message_window.h"
#include "ui/mission_end.h"
#include "ui/panel_openers.h"
#include "ui/pause_view.h"
#include "ui/skill_bar_redraw.h"
#include "world/begin_play.h"
#include "world/caves.h"
#include "world/debriefed_slots.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/unit_table.h"

std::uint8_t message_window_closing = 0;

namespace {

constexpr int character_window = 3, save_window = 10, mission_choice_window = 23, save_list_window = 33;
constexpr int yes_button = 12, no_button = 13, answers_ok_button = 1;

void close_window() { close_floating_window(message_window_id, 0); }
// The form used when the answer goes on to another screen or window.
void close_and_leave() { close_floating_window(message_window_id, 1); }

// The door the party entered the fort by, when it is one the party is put
// back at when play begins.
void place_party_at_entry_door() {
  if (base_building_entered == 3 || base_building_entered == 5) place_party_at_door(base_building_entered);
}

// Play begins when the briefing's question closes: on a campaign level as
// a fresh start, on the fort at the door the party came in by.
void begin_play_after_briefing() {
  if (base_mode == 0) begin_play(1);
  else place_party_at_entry_door();
}

// Runs inside every close of window 5, while current_message_kind still
// names the kind that closes. The window's greying is undone once here,
// whatever the kind: an options or save window under it keeps its own.
void closing_step() {
  if (message_window_closing != 0) return;  // a close from inside this step
  const int kind = current_message_kind;
  message_window_closing = 1;
  stop_sound_key(NARRATOR_KEY);
  if (kind == 25) run_modal_loop(message_window_id, 0);
  map_input_blocked = 0;
  enable_other_windows(message_window_id);
  // Under the options or the load and save window (and its slot list) the
  // toolbar stays as their greying left it.
  if (screen_mode == GAME_SCREEN && window_exists(8) == 0 && window_exists(save_window) == 0 &&
      window_exists(save_list_window) == 0)
    update_toolbar_buttons(toolbar_mode, 0x21);
  // Another screen may have been drawn again under the window (the shop
  // after a trade): its buttons, left out while greyed, come back with it.
  if (screen_mode != GAME_SCREEN) redraw_main_view_buttons();
  record_message_box_closing();
  if (kind == 0) {
    update_party_buttons(17);
  } else if ((kind == 10 || kind == 30 || kind == 39 || kind == 40) && window_exists(character_window)) {
    close_floating_window(character_window, 1);
    open_character_window();
  } else if (kind == 8) {
    begin_play_after_briefing();
  }
  if (kind == 8 || game_paused == 0) redraw_skill_bar(0);
  message_window_closing = 0;
}

// "Oui" to the confirmation of an order: the order goes to the unit that
// was clicked, at its own cell (the pointer has left it since). The window
// closes first, so that a message the order opens stays up.
void confirm_order() {
  const int target = shop_character;
  close_and_leave();
  if (target >= unit_slots) return;
  unit_record& t = unit_table[std::size_t(target)];
  t.order_flag = 0;
  order_action = prompt_subject;
  pointer_cell = t.cell;
  order_unit(target);
}

// A party member the debriefing has still to name: a marked own unit that
// is out of the campaign.
bool debriefing_left() {
  const int people = people_count < 0 ? 0 : people_count > unit_slots ? unit_slots : people_count;
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    const bool marked = s < int(debriefed_slots.size()) && debriefed_slots[std::size_t(s)] != 0;
    if (u.side == 0 && marked && u.campaign_status < 1) return true;
  }
  return false;
}

void show_wait_cursor() { show_busy_cursor(); }
void show_normal_cursor() { show_front_end_cursor(); }

void answer_ok(int kind) {
  switch (kind) {
    case 0:
    case 9:
    case 10:
    case 19:
    case 23:
    case 30:
    case 36:
    case 40: close_window(); return;
    case 1:
      close_window();
      show_wait_cursor();
      if (base_mode == 0) {
        if (open_shop() == 0) begin_play(1);
      } else {
        stop_timer_handler();
        place_party_at_door(base_party_placed != 0 ? 3 : 5);
      }
      show_normal_cursor();
      return;
    case 2:
      close_and_leave();
      leader_choice_confirmed();
      return;
    case 3:
      close_window();
      stop_timer_handler();
      choose_hero();
      open_leader_choice();
      return;
    case 4:
      close_window();
      hide_control(surface_main_view, 2, 0x21);
      return;
    case 8:
      close_window();  // its closing begins play
      if (base_mode == 0) {
        if (open_shop() == 0) begin_play(1);
      } else {
        place_party_at_entry_door();
      }
      return;
    case 14:
      close_window();
      open_mission_statistics();
      return;
    case 15:
      if (debriefing_left()) {
        close_and_leave();
        show_message_box(14);
      } else {
        close_window();
        open_mission_statistics();
      }
      return;
    case 16:
    case 17:
    case 31:
    case 32:
    case 35:
      close_and_leave();
      open_mission_result(1);
      return;
    case 37:
    case 41:
      close_and_leave();
      open_mission_statistics();
      return;
    case 42:
      close_and_leave();
      show_title_screen();
      if (network_mode != 0) shutdown_network();
      return;
    default: close_window(); return;
  }
}

void leave_to_title() {
  close_and_leave();
  stop_timer_handler();
  show_title_screen();
  if (network_mode != 0) shutdown_network();
}

// The other buttons of the screens before play (2 to 9).
void answer_other(int id, int kind, int event) {
  if (id == 2 && kind == 1) {
    if (cave_prompt_kind != 10) open_character_sheet();
    close_window();
  } else if (id == 2 && kind == 2) {
    if (cave_prompt_kind == 7) open_character_sheet();
    close_window();
  } else if (id == 2 && kind == 6) {
    close_window();
  } else if (id == 3 && (kind == 3 || kind == 7)) {
    leave_to_title();
  } else if (id == 4 && kind == 6) {
    remove_volunteer(volunteer_cursor);
    open_character_sheet();
    close_window();
  } else if (id == 5 && kind == 7) {
    close_and_leave();
    pause_game_view(mission_choice_window);
    open_mission_choice();
  } else if (id == 6 && kind == 7) {
    single_mission_mode = 0;
    close_and_leave();
    stop_timer_handler();
    choose_hero();
    open_leader_choice();
  } else if (id == 9 && kind == 2 && event == 2) {
    if (text_buffer != nullptr) {
      std::memcpy(text_buffer, player_name, sizeof player_name);
      text_buffer[sizeof player_name] = 0;
    }
    open_name_panel();
  }
}

// The "Nouvelle Partie" and "Recommencer" questions of the load and save
// window: the end is marked under way first, so that the end neither fades
// again nor waits.
void mark_end_under_way() {
  mission_end_code = 1;
  mission_end_stage = 8;
  close_floating_window(save_window, 1);
}

void answer_yes(int kind) {
  switch (kind) {
    case 11:
    case 39:
      buy_item(shop_character, shop_price, shop_selected_kind, 1);
      close_and_leave();
      return;
    case 12:
      sell_item(shop_character, shop_price, shop_selected_kind, 1);
      close_and_leave();
      return;
    case 18: confirm_order(); return;
    case 20:
      switch_cave_map();
      close_and_leave();
      return;
    case 22:
      arm_level_demolition();
      close_window();
      return;
    case 25:
      quit_answer = 1;
      close_window();  // the closing ends the question's loop
      return;
    case 27:
      stop_sound_key(NARRATOR_KEY);
      mark_end_under_way();
      level_number = local_side() == 0 ? 1 : 19;
      end_mission(3);
      mission_score_total = 0;
      reset_score_counters();
      return;
    case 28:
      show_wait_cursor();
      disable_sizing_frame(main_view_window);
      mark_end_under_way();
      end_mission(5);
      show_normal_cursor();
      return;
    case 29: {
      // Only a player slot's entry is written.
      const int own = own_machine_player_slot();
      if (shop_character < 4) alliance_table[std::size_t(own)][shop_character] = 0;
      close_and_leave();
      return;
    }
    case 38:
      close_and_leave();
      save_game_to_slot(chosen_save_slot);
      return;
    case 43:
      net_conditions_option = 1;
      set_control_value(surface_main_view, 5, 1);
      send_start_screen_info(7);
      close_and_leave();
      redraw_main_view(1);
      return;
    case 600: {
      const int people = people_count < 0 ? 0 : people_count > unit_slots ? unit_slots : people_count;
      for (int s = 0; s < people; ++s) {
        const unit_record& u = unit_table[std::size_t(s)];
        if (u.status == 0 && u.side == 0) save_character(s, u.roster_id);
      }
      show_wait_cursor();
      if (base_mode == 0) begin_play(1);
      else place_party_at_door(2);
      close_and_leave();
      return;
    }
    default: return;
  }
}

void answer_no(int kind) {
  switch (kind) {
    case 11:
    case 12:
    case 22: close_window(); return;
    case 25:
    case 27:
    case 28:
    case 600:
      quit_answer = 0;
      close_window();
      return;
    default: close_and_leave(); return;
  }
}

void answer(int id, int event) {
  const int kind = current_message_kind;
  switch (id) {
    case yes_button: note_message_box_answer(plat::ID_YES); break;
    case no_button: note_message_box_answer(plat::ID_NO); break;
    case answers_ok_button: note_message_box_answer(plat::ID_OK); break;
    case 2: note_message_box_answer(plat::ID_CANCEL); break;
    default: break;
  }
  if (id == answers_ok_button) answer_ok(kind);
  else if (id == yes_button) answer_yes(kind);
  else if (id == no_button) answer_no(kind);
  else answer_other(id, kind, event);
}

}  // namespace

void message_box_event(int, int user_id, int event) {
  if (event == int(CLOSE_REQUEST_MESSAGE)) {
    const int kind = current_message_kind;
    stop_sound_key(NARRATOR_KEY);
    note_message_box_answer(plat::ID_CANCEL);
    close_window();
    if (kind == 8) begin_play_after_briefing();
    redraw_skill_bar(0);
    return;
  }
  if (event == int(WINDOW_CLOSING_MESSAGE)) {
    closing_step();
    return;
  }
  answer(user_id, event);
}
