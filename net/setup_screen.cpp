/*
 * Runs the screen on which the players of a network game pick characters, soldiers, gold and
 * options, and turns their input into changes of the shared setup state. Opening it loads the
 * pictures, installs the handlers and creates the controls from the current state. Control events
 * are routed by id; the group, gold, name and option handlers store the new value first, then send
 * it to the other machines. Only the master, machine 0, gets the option lists and may change what
 * they hold. The picture and text buffers must be filled before the controls that point to them
 * are made.
 */
#include "net/setup_screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/composite_builders.h"
#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/data_files.h"
#include "app/edit_field.h"
#include "app/folders.h"
#include "app/floating_window_lifecycle.h"
#include "app/list_widgets.h"
#include "app/main_windows.h"
#include "app/name_tables.h"
#include "frontend/front_end_screen.h"
#include "frontend/leader_choice.h"
#include "frontend/portrait_drawing.h"
#include "frontend/recruit_screen.h"
#include "frontend/shop_screen.h"
#include "frontend/shop_state.h"
#include "frontend/title_screen.h"
#include "movement/unit_side_record.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/random_monsters.h"
#include "net/setup_state.h"
#include "net/start_handshake.h"
#include "net/team_flags.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/selection.h"
#include "world/cell_queries.h"
#include "world/level_state.h"

// A choice's index is both the option's value and the offset of its text: value 2 of the
// conditions list shows text 15050 + 2 = 15052. A slave's picture uses the same rows, so a choice
// stands at the same x, y on each machine.
const std::array<setup_list, 6> setup_lists = {{
    {SETUP_CONDITIONS_LIST, 7, 15050, 3, 468, 343},
    {SETUP_OBJECTS_LIST, 10, 15062, 4, 468, 370},
    {SETUP_ANIMALS_LIST, 12, 15062, 4, 468, 397},
    {SETUP_SHOP_LIST, 14, 21271, 2, 468, 424},
    {SETUP_PLACEMENT_LIST, 8, 15053, 2, 675, 343},
    {SETUP_MISSION_LIST, 9, 15055, 2, 675, 370},
}};

namespace {

constexpr std::uint32_t name_message = 153;
constexpr int places = 8;
constexpr int snow_question = 43;
constexpr std::uint32_t right_button = 0x20000000;

// Lives as long as the program, since the drop list is given the address of the first row and
// setup_map_row hands out pointers into it. Refilling changes the text behind those pointers.
std::array<std::array<char, 50>, SETUP_MAPS> map_rows{};
std::array<std::uint8_t, 21866> option_buttons{};

bool master() { return own_machine_index == 0; }

void fill_map_rows() {
  for (int map = 0; map < SETUP_MAPS; ++map) {
    std::array<char, 50>& row = map_rows[std::size_t(map)];
    const std::array<char, 50>& name = level_names[std::size_t(map + 1)];
    if (name[0] != 0) {
      row = name;
      // The name is copied as a whole array, so a name that fills all 50 bytes still ends in a
      // terminator.
      row.back() = 0;
    } else {
      std::snprintf(row.data(), row.size(), "Carte %d", map + 1);
    }
  }
}

// The maps whose winter the players are asked about.
bool snow_map(int map) { return map == 6 || map == 11 || map == 13 || map == 27 || map == 28 || map == 34; }

// The value is stored before the send, because the message carries the own state of that section.
void set_option_from_list(int section, int value) {
  set_setup_option(section, value);
  send_start_screen_info(section);
}

// Also serves as the test whether an id is an option list. The map list is not in the table and
// gives null.
const setup_list* list_of(int control) {
  for (const setup_list& l : setup_lists)
    if (l.control == control) return &l;
  return nullptr;
}

// A group place may be used when it is the first or the one before holds a character.
bool place_reachable(int k) {
  const network_start_slot& row = network_start_table[std::size_t(own_player_slot())];
  // For k = 0 the test ends before claims[k - 1] is read, so index -1 is not used.
  return k == 0 || row.claims[std::size_t(k - 1)] >= 0;
}

// Event 3 picks a character for place k, event 4 gives the one there back. Both are refused for a
// place that cannot be reached yet.
void on_group_place(int k, int event) {
  if (!place_reachable(k)) return;
  if (event == 3) {
    // Here selected_unit holds the group place, 0 to 7, and must be set before the leader choice
    // opens.
    selected_unit = k;
    open_leader_choice();
    return;
  }
  std::int8_t& place = network_start_table[std::size_t(own_player_slot())].claims[std::size_t(k)];
  if (event != 4 || network_mode == 0 || place < 0) return;
  // The place still holds the character's id here, so its claim is released before the place is
  // emptied.
  if (place < std::int8_t(character_claims.size())) character_claims[std::size_t(place)] = 0;
  place = -1;
  redraw_main_view(1);
  send_start_screen_info(1);
  send_start_screen_info(5);
}

// Takes the typed gold, limits it to 0 to SETUP_MAX_GOLD and writes the result back into the
// field: "250" is stored as 200 and shown as "200". The limit also keeps the number within the
// field's three digits and within the byte that create_setup_units stores it in.
void take_gold_field() {
  const std::size_t own = std::size_t(own_player_slot());
  std::array<char, 4>& text = player_gold_text[own];
  text.back() = 0;
  int gold = std::atoi(text.data());
  if (gold > SETUP_MAX_GOLD) gold = SETUP_MAX_GOLD;
  if (gold < 0) gold = 0;
  player_gold[own] = std::int16_t(gold);
  std::snprintf(text.data(), text.size(), "%d", gold);
  send_start_screen_info(3);
  redraw_main_view(1);
}

// The typed name goes into the machine record first, and the message is then filled from the
// record, so the others get the name this machine keeps. Byte 0 is the machine index and the name
// follows, so NAME_MESSAGE_SIZE must be at least one more than the name's size.
void take_name_field() {
  machine_record& own = machine_table[std::size_t(own_machine_index & 3)];
  player_name_edit.back() = 0;
  set_machine_name(own, player_name_edit.data());
  std::uint8_t m[NAME_MESSAGE_SIZE] = {};
  m[0] = std::uint8_t(own_machine_index);
  std::memcpy(m + 1, own.name.data(), own.name.size());
  send_game_message(name_message, DEST_OTHERS, m, sizeof m);
  redraw_main_view(1);
}

void on_option_list(int id) {
  if (!master()) return;
  if (id == SETUP_MAP_LIST) {
    const int map = list_selection(100, SETUP_MAP_LIST);
    // The option is stored in a byte, so a missing selection must stop here: -1 would be kept as
    // 255.
    if (map < 0 || map >= SETUP_MAPS) return;
    set_option_from_list(6, map);
    if (snow_map(map)) show_message_box(snow_question);
    return;
  }
  const setup_list* l = list_of(id);
  if (l == nullptr) return;
  const int v = control_value(100, id);
  if (v < 0 || v >= l->choices) return;
  set_option_from_list(l->section, v);
}

void leave_setup() {
  stop_timer_handler();
  show_title_screen();
  if (network_mode != 0) shutdown_network();
}

// Runs on each rebuild and reads the current setup state, so a change of slot, owner or option
// shows up in the controls.
void create_setup_controls() {
  const int own = own_player_slot();
  create_text_button(SETUP_PLAY_BUTTON, 0, 0, 0, text_of(20532), 'j', 0, 0x40000001);
  create_text_button(SETUP_OK_BUTTON, -10, 0, 0, text_of(20149), 'o', 0, 0x1000);
  // The developer's level choice: a custom level in place of the map.
  if (master() && developer_mode == 2)
    create_text_button(SETUP_CUSTOM_LEVEL_BUTTON, -10, 0, 0, "NIVEAU", 'n', 0, 0x1000);
  // A slave's play button exists from the start but stays hidden until setup_started is set and
  // the screen is built again.
  if (!master() && setup_started == 0) hide_control(100, SETUP_PLAY_BUTTON, 0);
  if (master()) {
    fill_map_rows();
    create_drop_list(SETUP_MAP_LIST, 113, 343, SETUP_MAPS, 12, 0, 0x10000, map_rows[0].data(), int(map_rows[0].size()),
                     250, 0);
    set_list_selection(100, SETUP_MAP_LIST, setup_chosen_map());
    for (const setup_list& l : setup_lists) {
      create_list_box(l.control, l.x, l.y, l.x + 24, l.y, l.first_text, l.choices, 0, 0);
      if (l.control != SETUP_PLACEMENT_LIST) set_control_value(100, l.control, setup_option(l.section));
    }
  }
  // The areas start exactly where draw_group puts the portraits: place 3 of slot 2 is at x 283, y
  // 188. Move both together.
  for (int k = 0; k < places; ++k)
    create_hot_area(SETUP_FIRST_PLACE + k, 1, 97 + 62 * k, own * 66 + 56, 54, 60, 9999, right_button);
  // While the gold is locked there is no field, and draw_player_row shows the amount as plain text
  // instead.
  if (setup_gold_locked == 0)
    create_edit_field(SETUP_FIRST_GOLD + own, EDIT_DIGITS, 741, own * 66 + 81, 35, 17, 3, 0,
                      player_gold_text[std::size_t(own)].data(), int(player_gold_text[0].size()), 0, 0, 0, 0);
  for (int s = 0; s < 4; ++s) {
    // The own slot keeps its button even when it is marked free.
    if (slot_owner_table[std::size_t(s)] == SLOT_FREE && s != own) continue;
    create_image_button(SETUP_FIRST_SOLDIERS + s, 674, s * 66 + 75, 29, 29, 0, option_buttons.data(), 22, 0, 0x40);
  }
  // The field edits a copy; the machine record changes only when take_name_field accepts the text.
  player_name_edit = machine_table[std::size_t(own_machine_index & 3)].name;
  player_name_edit.back() = 0;
  create_edit_field(SETUP_NAME_FIELD, EDIT_ANY, 9, own * 66 + 77, 80, 17, 19, 0, player_name_edit.data(),
                    int(player_name_edit.size()), 0, 0, 0, 0);
}

}  // namespace

// The rows are filled again on each call, so the current level names are used. A map outside 0 to
// 35 gives an empty text.
const char* setup_map_row(int map) {
  fill_map_rows();
  return map >= 0 && map < SETUP_MAPS ? map_rows[std::size_t(map)].data() : "";
}

// Each id range returns once it is handled, so only the plain buttons reach the end, where event 2
// alone counts. Only the own gold field is accepted, while the soldier buttons pass on the slot
// they belong to.
void on_net_setup_control(int, int id, int event) {
  if (id >= SETUP_FIRST_PLACE && id < SETUP_FIRST_PLACE + places) return on_group_place(id - SETUP_FIRST_PLACE, event);
  if (id == SETUP_FIRST_GOLD + own_player_slot()) {
    if (event == 2 && setup_gold_locked == 0) take_gold_field();
    return;
  }
  if (id >= SETUP_FIRST_SOLDIERS && id < SETUP_FIRST_SOLDIERS + 4) {
    if (event == 2) open_recruit_screen(SETUP_SCREEN_MODE, id - SETUP_FIRST_SOLDIERS);
    return;
  }
  if (id == SETUP_NAME_FIELD) {
    if (event == 2) take_name_field();
    return;
  }
  if (id == SETUP_MAP_LIST || list_of(id) != nullptr) {
    if (event == 3) on_option_list(id);
    return;
  }
  if (event != 2) return;
  if (id == SETUP_PLAY_BUTTON) start_setup_play();
  if (id == SETUP_CUSTOM_LEVEL_BUTTON && master()) choose_custom_level();
  if (id == SETUP_OK_BUTTON) leave_setup();
}

void on_net_setup_mouse(std::uint32_t message, plat::WParam, plat::LParam) {
  if (message != plat::MSG_LBUTTONUP || pressed_control == 0) return;
  const int held = pressed_control;
  // Cleared before the event is fired, so that code run by the event finds no control pressed;
  // open_net_setup_screen refuses to rebuild while one is held.
  pressed_control = 0;
  if (control_slot_valid(held)) fire_control_event(held, 2);
}

void open_net_setup_screen() {
  // Rebuilding under a held or edited control would take it from the player.
  const bool held = control_slot_valid(pressed_control) && control_table[std::size_t(pressed_control)].capture != 0;
  // The slot must be valid before its table entry is read.
  const bool typing = control_slot_valid(active_edit_field) &&
                      control_table[std::size_t(active_edit_field)].type == CONTROL_EDIT_FIELD;
  if (held || typing) return;
  for (unit_side_record& r : unit_side_records) r.net_sequence = 0;
  // The final start sets this to 0 until the bases are placed; entering the setup puts it back.
  bases_placed = 1;
  init_shop_stock();
  ignored_unit = 199;
  remove_all_floating_windows();
  screen_mode = SETUP_SCREEN_MODE;
  fit_view_for_screen();
  show_front_end_cursor();
  read_data_file(".\\vgk\\netflag.vgk", flag_marker_sprites.data(), std::uint32_t(flag_marker_sprites.size()));
  load_wood_frame();
  // Must come before create_setup_controls, which hands this buffer to the soldier buttons.
  read_data_file(".\\vgk\\optbutt.vgk", option_buttons.data(), std::uint32_t(option_buttons.size()));
  install_main_view_handlers(draw_net_setup_screen, on_net_setup_control, on_net_setup_mouse, no_screen_timer,
                             no_screen_post_draw);
  create_setup_controls();
  redraw_main_view(1);
}
