/*
 * Runs the parley window from opening to close. Opening stores the two units and the proposing
 * side, pauses the view and builds one of two sets of controls: accept and refuse for an offer
 * from the other camp, or the types, coins and duel for the player's own. Commands then change the
 * shared parley state or call the rules for prices, agreements and endings. The closing event
 * undoes the pause and the input block, so every way out has to pass through it.
 */
#include "ui/parley_window.h"

#include <cstdio>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/window_caption.h"
#include "app/window_utils.h"
#include "app/interface_images.h"
#include "combat/unit_update_state.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "ui/group_panel_pictures.h"
#include "ui/message_window.h"
#include "ui/pause_view.h"
#include "ui/window_arrow.h"
#include "world/level_state.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::int16_t parley_initiator = 0;
std::int16_t parley_partner = 0;
// Held as 0 or 1, so that it can be compared with local_side().
std::uint8_t parley_proposing_side = 0;
std::uint8_t parley_player_proposes = 0;
// 0 while nothing is chosen; the player picks 2 to 5, the other camp draws 2, 3 or 6.
std::uint8_t parley_type = 0;
// Gold in the box and gold left beside it; moving a coin changes both and keeps their sum.
std::uint8_t parley_box_gold = 0;
std::uint8_t parley_purse = 0;

namespace {

constexpr int parley_window_w = 424, parley_window_h = 336;
constexpr int parley_gold_coin = 5;
// The radio buttons' ids are the parley types themselves, so parley_command stores the id
// unchanged. Renumbering one means changing the prices and agreements too.
enum : int {
  TYPE_FIRST = 2,
  TYPE_LAST = 5,
  OK_BUTTON = 7,
  PARLEY_BUTTON = 8,
  PURSE_COIN = 9,
  BOX_COIN = 10,
  BOX = 25,
  PURSE = 26,
  ACCEPT = 33,
  REFUSE = 34,
  DUEL = 35,
};

void parley_no_keys(std::uint32_t, plat::WParam, plat::LParam) {}
void parley_no_post_draw(int, int) {}

bool present_unit(int unit) { return unit >= 0 && unit < unit_slots && unit_table[std::size_t(unit)].status == 0; }

// Copies at most 20 characters and always ends the text; a unit out of range gives an empty name.
void copy_name(int unit, char* out, std::size_t size) {
  std::size_t n = 0;
  if (unit >= 0 && unit < unit_slots)
    for (const char* name = unit_table[std::size_t(unit)].name; n + 1 < size && n < 20 && name[n] != 0; ++n)
      out[n] = name[n];
  out[n] = 0;
}

void draw_gold_text(int amount, int x, int y, bool centred) {
  char text[32];
  std::snprintf(text, sizeof text, string_resource(20162), amount);
  if (centred) draw_string_centred(parley_window_id, text, x, y, 4, 0);
  else draw_string(parley_window_id, text, x, y, 4, 0);
}

void close_parley() { close_floating_window(parley_window_id, 1); }

// Both coins back on their places, the targets as the gold stands, the
// window drawn again.
void settle_coins() {
  // These are the places at which create_parley_window puts the coins, and the two have to agree.
  // An empty box hides the purse target and an empty purse hides its coin, so there is nothing to
  // drag from an empty side.
  set_control_x(parley_window_id, PURSE_COIN, 62);
  set_control_y(parley_window_id, PURSE_COIN, 223);
  set_control_x(parley_window_id, BOX_COIN, 201);
  set_control_y(parley_window_id, BOX_COIN, 85);
  if (parley_box_gold != 0) show_control(parley_window_id, PURSE, 0);
  else hide_control(parley_window_id, PURSE, 0);
  if (parley_purse != 0) show_control(parley_window_id, PURSE_COIN, 0);
  else hide_control(parley_window_id, PURSE_COIN, 0);
  redraw_floating_window(parley_window_id, 1);
  present_rect(parley_window_id, 0, 0, parley_window_w, parley_window_h);
}

// A coin moves only while its source holds gold, which keeps the byte counts from wrapping below
// zero: purse 12 and box 3 become 11 and 4. The coins are put back after any drop, even one that
// moved nothing.
void coin_dropped(int target, int coin) {
  if (target == BOX && coin == PURSE_COIN && parley_purse > 0) {
    --parley_purse;
    ++parley_box_gold;
  } else if (target == PURSE && coin == BOX_COIN && parley_box_gold > 0) {
    --parley_box_gold;
    ++parley_purse;
  }
  settle_coins();
}

// A given title wins over title_id, which is then ignored; parley_refuse uses this to put the
// speaker's name on the box.
void ask(int title_id, const char* title, int text_id) {
  set_message_title(title != nullptr ? title : string_resource(title_id));
  set_message_text(string_resource(text_id));
  show_message_box(10);
}

void parley_refuse() {
  // A raise leaves the window open with the better offer, and the player can refuse again. Only
  // when none comes does the initiator answer and the parley end.
  if (raise_ai_offer()) return;
  char name[21];
  copy_name(parley_initiator, name, sizeof name);
  ask(0, name, 20164);
  const int initiator = parley_initiator;
  close_parley();
  end_parley(initiator);
}

}  // namespace

// The proposer's gold. Each player has a block of 25 slots whose first unit carries the purse, so
// player 2 pays from slot 50; the other camp pays from the initiator's own gold.
int parley_money() {
  if (parley_player_proposes != 0) {
    const int slot = 25 * own_player_slot();
    return slot >= 0 && slot < unit_slots ? unit_table[std::size_t(slot)].gold : 0;
  }
  return present_unit(parley_initiator) ? unit_table[std::size_t(parley_initiator)].gold : 0;
}

void set_parley_money(int gold) {
  // Gold is stored in a byte, so 300 is held to 255 instead of wrapping to 44.
  gold = gold < 0 ? 0 : gold > 255 ? 255 : gold;
  const int slot = parley_player_proposes != 0 ? 25 * own_player_slot() : parley_initiator;
  if (slot >= 0 && slot < unit_slots) unit_table[std::size_t(slot)].gold = std::uint8_t(gold);
}

void open_parley_window(int initiator, int partner, int proposing_side) {
  note_call("open_parley_window", initiator);
  // All conditions are tested before any state changes, so a refused opening cannot disturb a
  // parley already on the screen.
  if (!present_unit(initiator) || !present_unit(partner) || window_exists(parley_window_id) ||
      !floating_windows_can_open())
    return;
  parley_initiator = std::int16_t(initiator);
  parley_partner = std::int16_t(partner);
  parley_proposing_side = proposing_side != 0 ? 1 : 0;
  // Paused before the window exists; create_parley_window resumes the view itself when the window
  // cannot be made.
  pause_game_view(parley_window_id);
  create_parley_window();
}

void create_parley_window() {
  if (!create_floating_window(parley_window_id, string_resource(20145), window_position_x(parley_window_id),
                              window_position_y(parley_window_id), parley_window_w, parley_window_h, 0,
                              draw_parley_window, parley_command, parley_no_keys, nullptr, parley_no_post_draw,
                              nullptr, plat::STYLE_BORDER)) {
    resume_game_view(parley_window_id);
    return;
  }
  centre_with_arrow(parley_window_id);
  // Has to be settled before the offer is prepared or the purse read, since both find the right
  // purse through it.
  parley_player_proposes = parley_proposing_side == local_side() ? 1 : 0;
  if (parley_player_proposes == 0) {
    create_text_button(ACCEPT, 20, 312, 0, string_resource(20146), 'a', 0, 0);
    create_text_button(REFUSE, 10, 0, 0, string_resource(20147), 'r', 0, 0x1000);
    prepare_ai_proposal();
  } else {
    create_text_button(PARLEY_BUTTON, 20, 312, 4, string_resource(20154), 'b', 0, 0);
    create_radio_button(2, 285, 185, 0, string_resource(20155), 'p', 0, 1, 0);
    create_radio_button(3, 0, 10, 0, string_resource(20156), 's', 0, 1, 0x2000);
    create_radio_button(4, 0, 10, 0, string_resource(20157), 'm', 0, 1, 0x2000);
    create_radio_button(5, 0, 10, 0, string_resource(20152), 'u', 0, 1, 0x2000);
    create_text_button(OK_BUTTON, 285, 312, 0, string_resource(20149), 'l', 0, 0x40000000);
    // The duel is offered only when both units have a free cell behind them.
    if (!cell_behind_blocked(parley_initiator) && !cell_behind_blocked(parley_partner))
      create_text_button(DUEL, -5, 0, 0, string_resource(20161), 'd', 0, 0x1000);
    // A working copy: the player's real gold stays untouched until an offer is agreed.
    parley_purse = std::uint8_t(parley_money());
    if (parley_purse != 0)
      create_slider_2d(PURSE_COIN, 62, 223, 25, 25, item_pictures.data(), parley_gold_coin, 0, 0, 0, 270, 320);
    create_slider_2d(BOX_COIN, 201, 85, 25, 25, item_pictures.data(), parley_gold_coin, 0, 0, 0, 270, 320);
    create_drop_target(BOX, 1116, 178, 58, 71, 63, 9999, 0);
    create_drop_target(PURSE, 1116, 53, 213, 45, 45, 9999, 0);
    // Clears what the last parley left behind; for the other camp's offer prepare_ai_proposal has
    // filled these already.
    parley_type = 0;
    parley_box_gold = 0;
  }
  disable_other_windows(parley_window_id);
  // The box starts empty in the player's proposal, so there is nothing to bring back to the purse
  // yet.
  hide_control(parley_window_id, PURSE, 0);
  map_input_blocked = 1;
  redraw_floating_window(parley_window_id, 0);
  face_parley_partners();
}

// The background goes down first because names, portraits and sums are drawn over it, and the
// surface is saved last so that it holds the finished picture.
void draw_parley_window() {
  const char* background = parley_player_proposes != 0 ? ".\\pcx\\flag4.pcx" : ".\\pcx\\flag5.pcx";
  if (load_pcx_picture(parley_window_id, background, 0, 0, PCX_NO_PRESENT) != 0) draw_window_caption(parley_window_id);
  char name[21];
  copy_name(parley_initiator, name, sizeof name);
  draw_string(parley_window_id, name, 12, 10, 4, 0);
  copy_name(parley_partner, name, sizeof name);
  draw_string(parley_window_id, name, 285, 10, 4, 0);
  if (present_unit(parley_initiator))
    draw_unit_portrait(parley_window_id, unit_table[std::size_t(parley_initiator)], 47, 59);
  if (present_unit(parley_partner))
    draw_unit_portrait(parley_window_id, unit_table[std::size_t(parley_partner)], 317, 60);
  if (parley_player_proposes == 0) {
    // Only the types that prepare_ai_proposal can draw have a text here.
    const int text = parley_type == 2 ? 20150 : parley_type == 3 ? 20151 : parley_type == 6 ? 20153 : 0;
    if (text != 0) draw_string(parley_window_id, string_resource(text), 285, 185, 4, 0);
  }
  draw_gold_text(parley_purse, 93, 225, false);
  draw_gold_text(parley_box_gold, 213, 225, true);
  draw_string(parley_window_id, string_resource(20171), 168, 10, 4, 0);
  draw_string_centred(parley_window_id, string_resource(20172), 345, 154, 4, 0);
  save_surface(parley_window_id);
}

// Events are sorted from the window to its controls: closing first, then drops on a target, then
// the coins, and after that only event 2 counts.
void parley_command(int, int user_id, int event) {
  if (event == int(CLOSE_REQUEST_MESSAGE)) {
    const int initiator = parley_initiator;
    end_parley(initiator);
    close_parley();
    return;
  }
  // Undoes what opening did: map input, the other windows and the paused view. Anything new that
  // opening blocks needs its release here.
  if (event == int(WINDOW_CLOSING_MESSAGE)) {
    map_input_blocked = 0;
    enable_other_windows(parley_window_id);
    resume_game_view(parley_window_id);
    target_search_state = 0;
    return;
  }
  if (user_id == BOX || user_id == PURSE) {
    // The target reports the drop, and dropped_control_id tells which coin it was.
    if (event == 1) coin_dropped(user_id, dropped_control_id);
    return;
  }
  if (user_id == PURSE_COIN || user_id == BOX_COIN) {
    // Sends the coin back to its place without moving any gold.
    if (event == 2) settle_coins();
    return;
  }
  if (event != 2) return;
  if (user_id >= TYPE_FIRST && user_id <= TYPE_LAST) {
    parley_type = std::uint8_t(user_id);
    return;
  }
  switch (user_id) {
    case PARLEY_BUTTON:
      // Without this test type 0 would carry no base price and could be bought for the partner's
      // share alone.
      if (parley_type == 0) ask(20145, nullptr, 20166);
      else if (evaluate_parley_offer()) close_parley();
      return;
    case OK_BUTTON: {
      // The initiator is copied before the window closes, so that end_parley gets the same unit
      // whatever closing does to the shared state.
      const int initiator = parley_initiator;
      close_parley();
      end_parley(initiator);
      return;
    }
    case DUEL:
      // The duel orders are given while the parley state still names both fighters.
      start_duel();
      close_parley();
      return;
    case ACCEPT: apply_parley_agreement(); return;
    case REFUSE: parley_refuse(); return;
    default: return;
  }
}
