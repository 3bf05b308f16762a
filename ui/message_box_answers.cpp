// The control events of the message window: the answers of its buttons,
// Escape and the close box, and the closing step every close runs.
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/modal_loop.h"
#include "combat/unit_orders.h"
#include "frontend/character_sheet.h"
#include "frontend/party_selection.h"
#include "frontend/shop_state.h"
#include "platform/messages.h"
#include "sound/sound_engine.h"
#include "sound/speech_lines.h"
#include "ui/game_screen.h"
#include "ui/message_box_parts.h"
#include "ui/message_window.h"
#include "ui/skill_bar_redraw.h"
#include "world/begin_play.h"
#include "world/caves.h"
#include "world/level_state.h"
#include "ui/game_input.h"
#include "world/unit_table.h"

namespace {

constexpr int options_window = 8, save_window = 10;

// Every other window is live again; on the game screen an open options or
// save window keeps the others greyed round itself.
void give_windows_back(int kind) {
  if (screen_mode != GAME_SCREEN) {
    enable_other_windows(message_window_id);
    return;
  }
  for (int window : {options_window, save_window}) {
    if (window_exists(window) == 0) continue;
    enable_other_windows(message_window_id);
    disable_other_windows(window);
    return;
  }
  if (kind != 38) enable_other_windows(message_window_id);
  update_toolbar_buttons(toolbar_mode, 0x21);
}

// Runs inside every close of window 5, while current_message_kind still
// names the kind that closes.
void closing_step() {
  const int kind = current_message_kind;
  stop_sound_key(NARRATOR_KEY);
  if (kind == 25) run_modal_loop(message_window_id, 0);
  map_input_blocked = 0;
  give_windows_back(kind);
  record_message_box_closing();
}

void close_window() { close_floating_window(message_window_id, 0); }

// "Oui" to the confirmation of an order: the order goes to the unit that
// was clicked, at its own cell (the pointer has left it since). The window
// closes first, so that a message the order opens stays up.
void confirm_order() {
  const int target = shop_character;
  close_floating_window(message_window_id, 1);
  if (target >= unit_slots) return;
  unit_record& t = unit_table[std::size_t(target)];
  t.order_flag = 0;
  order_action = prompt_subject;
  pointer_cell = t.cell;
  order_unit(target);
}

void answer(int id) {
  const int kind = current_message_kind;
  switch (id) {
    case 12: note_message_box_answer(plat::ID_YES); break;
    case 13: note_message_box_answer(plat::ID_NO); break;
    case 1: note_message_box_answer(plat::ID_OK); break;
    case 2: note_message_box_answer(plat::ID_CANCEL); break;
    default: break;
  }
  if (id == 12 && kind == 25) {
    quit_answer = 1;
  } else if (id == 13 && (kind == 25 || kind == 27 || kind == 28 || kind == 600)) {
    quit_answer = 0;
  } else if (id == 12 && kind == 18) {
    confirm_order();
    return;
  }
  close_window();
  // The front end's leader question and party notice lead on once closed.
  if (kind == 8) {
    if (base_mode == 0) begin_play(1);
  } else if (kind == 2) {
    // "OUI" is button 1, "NON" button 2.
    if (id == 1)
      leader_choice_confirmed();
    else if (id == 2 && volunteer_origin == 7)
      open_character_sheet();
  }
}

}  // namespace

void message_box_event(int, int user_id, int event) {
  if (event == int(CLOSE_REQUEST_MESSAGE)) {
    stop_sound_key(NARRATOR_KEY);
    note_message_box_answer(plat::ID_CANCEL);
    close_window();
    redraw_skill_bar(0);
    return;
  }
  if (event == int(WINDOW_CLOSING_MESSAGE)) {
    closing_step();
    return;
  }
  answer(user_id);
}
