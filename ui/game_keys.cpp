/*
 * Carries out the command of the key that game_screen_input reports as released, read from
 * last_key_code. game_key_command ends key scrolling first, tests the Shift+F raid, and then
 * switches on the key, so a key without a case still stops the scrolling. The guards stand in that
 * switch and not in the helpers: in_play holds back a player whose slot was given up, and
 * decides_speed leaves the speed to machine 0 in a network game. The helpers change shared state
 * such as the selection, shift_flag and the current folder before they call the panels or the save
 * code.
 */
#include "ui/game_keys.h"

#include <climits>
#include <cstdint>
#include <string>

#include "app/call_log.h"
#include "app/data_files.h"
#include "app/debug_switches.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/icon_slots.h"
#include "app/main_windows.h"
#include "frontend/menu_windows.h"
#include "missions/base_raids.h"
#include "missions/orders_screen.h"
#include "movement/group_orders.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "resources/string_table.h"
#include "ui/centre_view.h"
#include "ui/game_screen.h"
#include "ui/group_panel.h"
#include "ui/groups.h"
#include "ui/message_window.h"
#include "ui/mission_end.h"
#include "ui/panel_openers.h"
#include "ui/selection.h"
#include "ui/zoom_change.h"
#include "view/view_geometry.h"
#include "view/view_scrolling.h"
#include "world/begin_play.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/save_stream.h"
#include "world/settings.h"
#include "world/unit_table.h"

// Starts at 0, so a first dialog that is cancelled starts raid 0.
std::int32_t raid_event_number = 0;

namespace {

constexpr std::uint32_t speed_down_key = 0x40, speed_up_key = 0x7D;

// Whether this player still plays: always in single play, in a network game
// while its slot has not been given up.
bool in_play() {
  if (network_mode == 0) return true;
  return player_slot_state[std::size_t(own_player_slot())] != -1;
}

bool decides_speed() { return network_mode == 0 || own_machine_index == 0; }

// Held between 0 and unit_slots, so that loops and slot tests against it stay inside unit_table.
int people() { return people_count < 0 ? 0 : people_count > unit_slots ? unit_slots : people_count; }

// Every own person on the map outside buildings becomes the selection, as
// Shift-clicks on each would make it.
void select_whole_party() {
  selected_unit = no_unit;
  // select_unit reads the party in one by one, so the flag is raised before the first call; it
  // ends at 0 whatever it was before.
  shift_flag = 1;
  // This pass also clears people the next one skips, such as those inside buildings, so no old
  // selection is left on them.
  for (int s = 0; s < people(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 0) u.selected = 0;
  }
  for (int s = 0; s < people(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.inside_state != 0 || u.is_object == 1) continue;
    if (u.side == 1) u.selected = 0;
    if (u.side == 0 && u.is_object == 0) {
      u.selected = 0;
      select_unit(s);
    }
  }
  shift_flag = 0;
  draw_group_panel_frames();
}

// n counts from 0 within the player's block of 25 units: for player slot 1, n = 2 is unit 27. An
// empty or hidden slot leaves the selection alone, but the panel frames are still redrawn.
void select_party_member(int n) {
  const int slot = 25 * own_player_slot() + n;
  if (slot >= 0 && slot < people()) {
    const unit_record& u = unit_table[std::size_t(slot)];
    if (u.status == 0 && u.hidden == 0) {
      select_unit(slot);
      // Looked up again after select_unit, so the view moves only if the unit really ended up
      // selected.
      if (unit_table[std::size_t(slot)].selected != 0) centre_view_on_unit(slot, 1);
    }
  }
  draw_group_panel_frames();
}

// Control is tested before Shift, so with both held the group is assigned. Without either, group 1
// means member 0.
void group_key(int group) {
  if (control_flag != 0) assign_group(group);
  else if (shift_flag != 0) select_group(group, 1);
  else select_party_member(group - 1);
}

// The character window of the selected own unit, else of the player's
// first unit.
void open_character_of_selection() {
  const int own = selected_unit_slot();
  const bool own_unit = own >= 0 && unit_table[std::size_t(own)].side == 0;
  character_window_unit = own_unit ? own : 25 * own_player_slot();
  // The window is closed before it is opened, so a second press brings it up again instead of
  // toggling it shut.
  close_floating_window(3, 1);
  open_character_window();
}

void win_mission() {
  const bool on_fort = base_mode != 0;
  in_window_context = 0;
  if (on_fort) {
    // Must be set before leave_home_fort runs, so that leaving sees the party as placed.
    base_party_placed = 1;
    leave_home_fort();
  } else {
    end_mission(0);
  }
}

void toggle_invulnerable() {
  developer_invulnerable = developer_invulnerable != 0 ? 0 : 1;
  // The map panel ends up open here whether or not it stood open before.
  if (window_exists(2)) close_floating_window(2, 1);
  open_map_panel();
}

void show_mission_orders() {
  // A window that already exists is just brought back, without another pause or a new
  // orders_caller.
  if (window_exists(orders_floating_window)) {
    restore_floating_window(orders_floating_window);
    return;
  }
  orders_caller = 99;
  pause_game(1);
  open_orders_screen(orders_floating_window, ORDERS_FROM_GAME);
}

void saved_notice() {
  const char* text = res::find_string(20335);
  const char* title = res::find_string(20326);
  set_message_text(text ? text : "");
  set_message_title(title ? title : "");
  show_message_box(10);
}

// S: again into the file saved or loaded last; before any, the save slots
// (the developer's own dialog in developer mode 2), and never in a network
// game.
void quick_save() {
  // The network test applies while no file name is known; with a name the save goes ahead in
  // either mode.
  if (last_chosen_file.empty()) {
    if (network_mode != 0) return;
    if (developer_mode == 2) {
      save_game_dialog();
      return;
    }
    pause_game(0);
    open_save_slot_window(3);
    return;
  }
  plat::set_current_folder(game_folder);
  // Any result but 1 counts as a failure: the folder is set again and no notice appears.
  if (save_game_named(last_chosen_file) != 1) {
    plat::set_current_folder(game_folder);
    return;
  }
  saved_notice();
}

void zoom_to(std::int32_t zoom, std::uint8_t flag) {
  // The zoom changes only from the other of the two levels: zoom_to(50, 1) needs view_zoom 25.
  // apply_zoom_change runs in either case.
  if (view_zoom == (zoom == 50 ? 25 : 50)) {
    view_zoom = zoom;
    view_zoom_level = flag;
  }
  apply_zoom_change();
}

}  // namespace

// Reading stops at the first character that is no digit: " 12x" gives 12, and empty text gives 0.
std::int32_t raid_number_from_text(const std::string& text) {
  // At most 20 characters count; the value stops at the 32-bit limits.
  const std::string field = text.substr(0, 20);
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  std::int64_t value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
    // The cap is one above INT32_MAX so that -2147483648 can still be formed; a positive value is
    // cut to 2147483647 below. It also keeps the next multiplication far inside 64 bits.
    if (value > std::int64_t(INT32_MAX) + 1) value = std::int64_t(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return std::int32_t(value);
}

void fort_raid_dialog() {
  std::string typed;
  if (plat::text_dialog(main_view_window, "Dialogue", "Indiquez sur quel fort doit avoir lieu l'attaque", 20, &typed))
    raid_event_number = raid_number_from_text(typed);
  // Cancelled, the number kept from before starts the raid.
  start_base_raid(raid_event_number);
}

void game_key_command() {
  stop_key_scroll();
  note_call("game_key_command", last_key_code);
  const std::uint32_t key = last_key_code;
  if (shift_flag != 0 && developer_mode == 2 && key == 'F') {
    fort_raid_dialog();
    return;
  }
  switch (key) {
    case plat::VK_PAUSE:
    case plat::VK_SPACE:
      if (!in_play()) return;
      // game_screen_input lets this key through even while game_running is not 1, which is how a
      // standing game can be resumed.
      if (game_paused == 1) resume_game(1);
      else pause_game(1);
      return;
    case '0':
      if (in_play()) select_whole_party();
      return;
    case '1':
    case '2':
      if (in_play()) group_key(int(key - '0'));
      return;
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
      // Members count from 0, so key 3 gives member 2.
      if (in_play()) select_party_member(int(key - '1'));
      return;
    case speed_down_key:
      // The speed is the number of ticks per world step, so a lower value makes the world run
      // faster.
      if (decides_speed() && game_speed > 1) --game_speed;
      return;
    case speed_up_key:
      if (decides_speed() && game_speed < 5) ++game_speed;
      return;
    case 'A':
      if (in_play()) open_character_of_selection();
      return;
    case 'E':
      if (developer_mode != 0) win_mission();
      return;
    case 'G': read_data_file(".\\vgk\\eflag.vgk", flag_sprites.data(), 17500); return;
    case 'H':
      if (in_play()) toggle_hawk_views();
      return;
    case 'I':
    case 0x69:
      if (developer_mode != 0) toggle_invulnerable();
      return;
    case 'M': toggle_floating_window(2, open_map_panel); return;
    case 'O': show_mission_orders(); return;
    case 'P':
      if (in_play()) toggle_floating_window(1, open_group_panel);
      return;
    case 'Q':
      if (developer_mode != 0) end_mission(1);
      return;
    case 'S': quick_save(); return;
    case 'U': tile_number_display = tile_number_display != 0 ? 0 : 1; return;
    case 'W': order_group_route(); return;
    case 'X': zoom_to(50, 1); return;
    case 'Z': zoom_to(25, 0); return;
    default: return;
  }
}
