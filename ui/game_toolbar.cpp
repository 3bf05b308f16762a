// The controls of the game screen: the toolbar along the view's right edge,
// the four corner buttons and the skill buttons, their modes, hints and
// events.
#include <array>

#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/icon_slots.h"
#include "app/interface_images.h"
#include "app/main_windows.h"
#include "app/popup_menu.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "frontend/menu_windows.h"
#include "missions/demolition.h"
#include "missions/orders_screen.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "ui/command_menus.h"
#include "ui/game_screen.h"
#include "ui/groups.h"
#include "ui/message_window.h"
#include "ui/formation_window.h"
#include "ui/panel_openers.h"
#include "ui/pause_view.h"
#include "ui/pointer_cursor.h"
#include "ui/selection.h"
#include "ui/selection_markers.h"
#include "ui/skill_bar.h"
#include "ui/status_line.h"
#include "view/view_renderer.h"
#include "world/items.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace {

// One row of the toolbar table, which create_game_screen_controls turns into a 38 x 38 control.
// check picks an image check over a plain image button, and frame is the picture number in
// menu_pictures. Rows may overlap in y because update_toolbar_buttons shows either the play set or
// the window set: 209 and 201 both stand at y 48.
struct toolbar_button {
  int id;
  bool check;
  int y;
  int frame;
  int hot_key;  // 255 none
  std::uint32_t flags;
};

// In the order they are created.
constexpr std::array<toolbar_button, 15> toolbar = {{
    {200, true, 0, 0, 255, 0x40000050},
    {209, true, 48, 8, 'r', 0x50},
    {216, true, 106, 14, 255, 0x50},
    {213, false, 154, 26, 'd', 0x50},
    {210, false, 192, 20, 'f', 0x50},
    {214, false, 230, 22, 255, 0x50},
    {215, false, 268, 24, 255, 0x50},
    {211, false, 311, 28, 255, 0x20000050},
    {212, false, 349, 30, 255, 0x20000050},
    {201, false, 48, 2, 'm', 0x50},
    {202, false, 86, 4, 'p', 0x50},
    {203, false, 124, 6, 'h', 0x50},
    {204, false, 172, 10, 255, 0x50},
    {207, false, 220, 16, 'g', 0x50},
    {208, false, 258, 18, 'l', 0x50},
}};

// The group buttons 211 and 212 are left out, since they appear only when their group is defined.
constexpr std::array<int, 7> play_buttons = {200, 209, 216, 210, 214, 215, 213};
constexpr std::array<int, 6> window_buttons = {201, 202, 203, 204, 207, 208};

// A button the toolbar shows is live, whatever greying stood on it.
void show_live(int id, int flags) {
  lift_control_greying(100, id);
  show_control(100, id, flags);
}

// A button shown, and drawn again when it was shown already.
void show_and_redraw(int id, int flags) {
  show_live(id, flags);
  redraw_control_by_id(100, id, flags);
}

// The opposite of in_play in the key commands: in single play the player is never out.
bool own_slot_out_of_play() {
  const int slot = own_player_slot();
  return network_mode != 0 && player_slot_state[std::size_t(slot)] == -1;
}

// The shop button stands only in a network game or developer mode 3, for a
// player slot 0 to 3.
bool shop_button_allowed() {
  if (network_mode == 0 && developer_mode != 3) return false;
  // A machine index outside 0 to 3 falls back to slot 0 instead of reading past player_sides. The
  // slot matters in a network game only.
  const int slot = own_machine_index >= 0 && own_machine_index < 4 ? player_sides[std::size_t(own_machine_index)][0]
                                                                   : 0;
  return network_mode == 0 || slot <= 3;
}

// The buttons stack upwards from the bottom right corner in steps of 30, with the shop button to
// the left of the lowest. In a view of 800 x 600, button 51 lies at (768, 570), 52 at (768, 540),
// 54 at (768, 510) and 53 at (738, 570).
void create_corner_buttons() {
  const int w = view_client_width, h = view_client_height;
  create_image_check(51, w - 32, h - 30, 29, 29, dynamite_button.data(), 0, 'd', 0x50);
  create_image_button(52, w - 32, h - 60, 29, 29, 1109, dynamite_button.data(), 2, 'a', 0x50);
  create_image_button(54, w - 32, h - 90, 29, 29, 1109, match_button.data(), 0, 255, 0x50);
  if (shop_button_allowed()) {
    const int frame = own_player_slot() >= 2 ? 2 : 0;
    create_image_button(53, w - 62, h - 30, 29, 29, 1109, shop_button_sprites.data(), frame, 's', 0x50);
  }
}

// The pointer left a control: the hint goes when a cursor of the pointer
// context stands.
void leave_control() {
  // Cleared in either case, because show_toolbar_hint refuses a new hint while an id stands here.
  status_hint_id = 0;
  if (custom_cursor_set == 0) return;
  clear_status_line();
  reset_pointer();
}


// These two wrappers fix the arguments, so that the functions fit the plain open callback of
// toggle_floating_window and open_greying.
void open_mission_orders() { open_orders_screen(4, 1); }
void open_options() { open_options_window(1); }

// Options and load/save grey the view around their window.
void open_greying(int window, void (*open)()) {
  // A window that exists is only restored; the view is not greyed a second time.
  if (window_exists(window)) {
    restore_floating_window(window);
    return;
  }
  pause_game_view(window);
  open();
}

// The orders menu opens on the click that puts button 216 down (a check
// button is down when its release is reported); the click that lets it up
// again opens nothing.
void open_orders_menu() {
  if (!is_control_pressed(100, 216)) return;
  if (!scan_adjacent_pickups()) return;
  // Single play stands still while the menu is open; in a network game the world runs on.
  if (network_mode == 0) {
    game_running = 0;
    game_paused = 1;
  }
  // Mode 3 takes away the play buttons, 216 among them, before the menu opens at that button's
  // place.
  update_toolbar_buttons(3, 0);
  const int first = base_mode != 0 && base_party_placed != 0 ? 1020 : 1003;
  open_control_menu(1, 216, 14, first, 2, orders_menu_mask, popup_menu_command);
}

void open_shop_menu() {
  // With nothing to offer, the function leaves before it stops the game.
  if (fill_command_menu(2) == 0) return;
  game_running = 0;
  game_paused = 1;
  open_control_menu(2, 53, 6, 21400, 2, command_menu_mask, popup_menu_command);
}

void toolbar_release(int id, int event) {
  switch (id) {
    case 200:
      // The settings are saved on either press, before the game pauses or resumes.
      save_settings();
      if (game_paused == 1) resume_game(1);
      else pause_game(1);
      return;
    case 209:
      // Switched on, the markers are drawn by the following world steps in render_step. Switched
      // off, the view is redrawn at once to remove those already drawn.
      if (range_display == 0) {
        range_display = 1;
      } else {
        range_display = 0;
        redraw_game_view(1);
      }
      return;
    case 216: open_orders_menu(); return;
    case 213: open_formation_window(); return;
    case 210: set_formation_from_selection(); return;
    case 214: assign_group(1); return;
    case 215: assign_group(2); return;
    // The group buttons are the two that toolbar_event also forwards for event 1; select_group
    // then gets 0 instead of 1.
    case 211: select_group(1, event == 2 ? 1 : 0); return;
    case 212: select_group(2, event == 2 ? 1 : 0); return;
    case 201: toggle_floating_window(2, open_map_panel); return;
    case 202: toggle_floating_window(1, open_group_panel); return;
    case 203: toggle_hawk_views(); return;
    case 204: toggle_floating_window(4, open_mission_orders); return;
    case 207: open_greying(8, open_options); return;
    case 208: open_greying(10, open_load_save_menu); return;
    default: return;
  }
}

void toolbar_event(int id, int event) {
  switch (event) {
    case 3: show_toolbar_hint(id); return;
    case 4: leave_control(); return;
    case 2: toolbar_release(id, event); return;
    case 1:
      if (id == 211 || id == 212) toolbar_release(id, event);
      return;
    default: return;
  }
}

// The default serves button 54, the one remaining id that game_screen_event sends here.
int corner_hint(int id) {
  switch (id) {
    case 51: return 20378;
    case 52: return 20377;
    case 53: return 21259;
    default: return 21503;
  }
}

void corner_event(int id, int event) {
  if (event == 3) {
    if (custom_cursor_set != 0) reset_pointer();
    // The text is written once per button while the pointer stays on it. Unlike a toolbar hint, it
    // replaces the hint of another control.
    if (status_hint_id != id) {
      show_status_text(string_resource(corner_hint(id)));
      status_hint_id = std::uint8_t(id);
    }
    return;
  }
  if (event == 4) {
    leave_control();
    return;
  }
  if (event != 2) return;
  switch (id) {
    case 51:
      // The flag decides and the picture follows: the button is pressed or released to match the
      // new value.
      dynamite_button_down = dynamite_button_down == 0 ? 1 : 0;
      if (dynamite_button_down != 0) press_control(100, 51, 0x11);
      else release_control(100, 51, 0x11);
      return;
    case 52:
      character_window_unit = selected_unit;
      close_floating_window(3, 1);
      open_character_window();
      return;
    case 54:
      arm_level_demolition();
      ++fuse_button_count;
      redraw_skill_bar(1);
      return;
    case 53: open_shop_menu(); return;
    default: return;
  }
}

void skill_event(int id, int event) {
  switch (event) {
    // Ids 11 to 20 look up their skill from index 0 on, and higher ids use 200. A skill of 4 gives
    // help index 25, and button 21 gives 221.
    case 1:
      // Help for the skill of the button.
      help_index = (id <= 20 ? skill_button_skills[std::size_t(id - 11)] : 200) + 21;
      show_message_box(5);
      release_control(100, id, 0x11);
      return;
    case 2:
      use_skill_button(id);
      // Run after the use, so that the buttons show the state the skill left behind.
      update_skill_button_states();
      return;
    case 3: show_skill_hint(id); return;
    case 4: leave_control(); return;
    default: return;
  }
}

}  // namespace

void toggle_floating_window(int window, void (*open)()) {
  if (!window_exists(window)) open();
  else if (floating_windows[std::size_t(window)].minimised == 0) close_floating_window(window, 1);
  else restore_floating_window(window);
}

// One press opens the first missing hawk view of the own persons present
// outside buildings; the existing ones are closed or restored.
void toggle_hawk_views() {
  // The player's first eight units map to windows 11 to 18: for player slot 1, unit 27 gives k = 2
  // and window 13.
  const int first = 25 * own_player_slot();
  const int people = people_count < unit_slots ? people_count : unit_slots;
  for (int i = 0; i < people; ++i) {
    const unit_record& u = unit_table[std::size_t(i)];
    const int k = i - first;
    if (u.status != 0 || u.side != 0 || u.inside_state != 0 || k < 0 || k > 7) continue;
    const int window = 11 + k;
    // Views earlier in the loop have already been toggled when this one opens. With views 0 and 1
    // shown and 2 missing, one press closes the first two and opens the third.
    if (!window_exists(window)) {
      open_hawk_window(k, i);
      return;
    }
    if (floating_windows[std::size_t(window)].minimised == 0) close_floating_window(window, 1);
    else restore_floating_window(window);
  }
}

void create_game_screen_controls() {
  const int x = view_client_width - 38;
  for (const toolbar_button& b : toolbar) {
    if (b.check) create_image_check(b.id, x, b.y, 38, 38, menu_pictures.data(), b.frame, b.hot_key, b.flags);
    else create_image_button(b.id, x, b.y, 38, 38, 1109, menu_pictures.data(), b.frame, b.hot_key, b.flags);
  }
  // range_display may still be on from before, so the new check button is put down to match it.
  if (range_display != 0) press_control(100, 209, 0);
  // Has to follow the creation loop, since it shows and hides the buttons by id.
  update_toolbar_buttons(0, 0);
  create_skill_buttons();
  create_corner_buttons();
  dynamite_button_down = 0;
  // The buttons are hidden by id, 53 included, whether or not the shop button was created.
  for (int id : {51, 52, 53, 54}) hide_control(100, id, 0);
  for (int id = 11; id <= 20; ++id) hide_control(100, id, 0);
}

void update_toolbar_buttons(int mode, int flags) {
  // Noted before the test below, so the mode stays current even for a player who sees no toolbar.
  toolbar_mode = std::uint8_t(mode);
  if (own_slot_out_of_play()) {
    for (const toolbar_button& b : toolbar) hide_control(100, b.id, flags);
    return;
  }
  switch (mode) {
    case 0:
      for (int id : window_buttons) hide_control(100, id, flags);
      for (int id : play_buttons) show_and_redraw(id, flags);
      for (int group : {1, 2}) {
        // The button id is 210 plus the group number, so group 2 is button 212.
        if (group_defined(group)) show_live(210 + group, flags);
        else hide_control(100, 210 + group, flags);
      }
      if (range_display != 0) press_control(100, 209, flags);
      return;
    case 1:
      // The play set goes first because the window buttons take over its places. Button 200 stays
      // in both modes, and here it is let up.
      for (int id : {209, 216, 210, 214, 215, 213, 211, 212}) hide_control(100, id, flags);
      show_live(200, flags);
      release_control(100, 200, flags);
      for (int id : window_buttons) show_and_redraw(id, flags);
      return;
    case 3:
      // The window buttons are not named here: the orders menu opens from button 216, which is
      // shown in mode 0, where they are already hidden.
      for (int id : {200, 209, 216, 210, 214, 215, 213, 211, 212}) hide_control(100, id, flags);
      return;
    default: return;
  }
}

void show_toolbar_hint(int user_id) {
  // A hint that stands is kept until leave_control clears its id.
  if (status_hint_id != 0) return;
  if (custom_cursor_set != 0) reset_pointer();
  // The hint strings are numbered from the button id: button 209 uses string 11009.
  show_status_text(string_resource(10800 + user_id));
  status_hint_id = std::uint8_t(user_id);
}

// The id range alone picks the handler, and the slot is not used. An id outside the three ranges
// is ignored.
void game_screen_event(int, int user_id, int event) {
  if (user_id >= 200 && user_id <= 217) toolbar_event(user_id, event);
  else if (user_id >= 51 && user_id <= 54) corner_event(user_id, event);
  else if (user_id >= 11 && user_id <= 25) skill_event(user_id, event);
}
