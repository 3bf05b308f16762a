// The shop screen (screen mode 15): the shopkeeper's wares laid out on his
// picture, the trading character's portrait, name, purse and bag, and a box
// naming what lies under the pointer with its price.
#include "frontend/shop_screen.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/folders.h"
#include "app/interface_images.h"
#include "app/main_windows.h"
#include "frontend/front_end_screen.h"
#include "frontend/portrait_drawing.h"
#include "frontend/shop_state.h"
#include "frontend/shop_text.h"
#include "frontend/shop_trade.h"
#include "gfx/blitters.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/fort_level.h"
#include "net/chat_window.h"
#include "net/start_handshake.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/cp1252.h"
#include "sound/music.h"
#include "sound/side_of_network_slot.h"
#include "sound/sound_engine.h"
#include "sound/speech_lines.h"
#include "ui/game_screen.h"
#include "ui/group_panel_pictures.h"
#include "ui/item_exchange.h"
#include "ui/message_window.h"
#include "ui/panel_openers.h"
#include "ui/string_notice.h"
#include "ui/talking_head.h"
#include "world/begin_play.h"
#include "world/items.h"
#include "world/level_file.h"
#include "world/level_graphics.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace {

// Wares and bag slots get their control ids by adding the kind or the slot to a base. The 62 kinds
// take 10 to 71, well below the bag's 150; shop_command relies on these ranges staying apart.
enum : int {
  next_button = 1,
  previous_button = 2,
  leave_button = 5,
  first_item_area = 10,
  first_bag_area = 150,
  objects_button = 500,
};
constexpr int shop_screen_mode = 15;
constexpr int shop_voice_key = 109;
constexpr int character_window = 3;
constexpr int max_picture_bytes = 20000;
constexpr int portrait_x = 63, portrait_y = 472;
constexpr int box_x = 457, box_y = 478, box_w = 96, box_h = 73;
// The bag is drawn as two rows of four: slot % 4 picks the column and slot / 4 the row, so slot 5
// lies at 368, 515.
constexpr std::array<int, 4> bag_x = {342, 368, 394, 420};
constexpr std::array<int, 2> bag_y = {489, 515};

struct place {
  std::int16_t x, y;
};
// Top-left corner of each kind's picture on the background; (0, 0) none.
constexpr std::array<place, shop_stock_kinds> item_places = {{
    {0, 0},     {327, 17},  {333, 288}, {363, 17},  {715, 197}, {0, 0},     {444, 95}, {504, 95},  {566, 100},
    {629, 97},  {676, 100}, {388, 275}, {431, 275}, {647, 259}, {742, 167}, {637, 44}, {516, 25},  {564, 221},
    {638, 221}, {414, 219}, {489, 221}, {527, 405}, {417, 167}, {652, 305}, {296, 41}, {596, 288}, {356, 114},
    {301, 102}, {562, 386}, {652, 415}, {598, 376}, {397, 401}, {519, 195}, {727, 98}, {401, 6},   {612, 194},
    {305, 162}, {754, 28},  {477, 280}, {536, 280}, {465, 203}, {316, 253}, {0, 0},    {681, 287}, {0, 0},
    {0, 0},     {0, 0},     {0, 0},     {0, 0},     {0, 0},     {0, 0},     {0, 0},    {0, 0},     {0, 0},
    {0, 0},     {0, 0},     {0, 0},     {406, 380}, {446, 407}, {720, 389}, {612, 5},  {423, 175},
}};

// The layout is drawn only once an opening of the screen has rebuilt it:
// entries read from a save are not trusted for drawing.
bool layout_rebuilt = false;

// The table is indexed without a check, so the kind must have passed shop_kind first.
bool placed(int kind) { return item_places[std::size_t(kind)].x != 0 || item_places[std::size_t(kind)].y != 0; }

int shop_own_side() { return side_of_network_slot(own_player_byte()); }

// A character the shop can show: present, of side 0, on the fort in the
// home area; the next and previous buttons also pass over non-persons.
bool eligible(int unit, bool persons_only = true) {
  // people_count changes at run time and unit_slots is the limit of the table, so both are tested
  // before the record is read.
  if (unit < 0 || unit >= people_count || unit >= unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (persons_only && u.is_object == 1) return false;
  // The home area counts only with base_mode set; before an ordinary mission a character may stand
  // anywhere.
  return u.side == 0 && u.status == 0 && (base_mode == 0 || in_home_area(unit) != 0);
}

// The character shown: a present person of side 0 below people_count
// (shop_character may hold another unit, kept from an order's question).
bool character_shown() {
  return shop_character >= 0 && shop_character < people_count && shop_character < unit_slots &&
         unit_table[std::size_t(shop_character)].side == 0;
}

// A network slave may leave only once the master has (message 148).
bool leave_allowed() { return network_mode == 0 || own_machine_index == 0 || master_ready != 0; }

// Hidden once only: hides nest, and 148 shows the button with one show.
void hide_leave_button() {
  const int slot = find_control(100, leave_button);
  if (slot != 0 && control_state(slot) != STATE_HIDDEN) hide_control(100, leave_button, 0);
}

// The mode kept in custom_cursor_set tells whose pointer is up: 0 the plain one, 17 the
// portrait's, 19 that of a ware or bag item. Cursor and mode must change together, as the mouse
// handler decides by the mode.
void set_pointer(int cursor, int mode) {
  plat::set_class_cursor(main_view_window, plat::load_cursor(view_instance, cursor));
  custom_cursor_set = std::int8_t(mode);
}

void plain_pointer() {
  if (custom_cursor_set != 0) set_pointer(159, 0);
}

// Bag pictures and names exist for kinds 1 to 69 only.
bool bag_kind(int kind) { return kind >= 1 && kind < 70; }

// Any other kind gives an empty name, so a bad inventory value never indexes item_names.
const char* item_name(int kind) { return bag_kind(kind) ? item_names[std::size_t(kind)].data() : ""; }

// Puts back the background that draw_shop saved, so that a new name is not drawn over the last
// one.
void clear_box() { restore_rect(100, box_x, box_y, box_w, box_h, 1); }

// Four long names are written here with a ~ between their two parts and drawn from a left edge;
// the others come from item_names and are centred on one line.
void draw_two_line_or_name(int kind) {
  const char* two_lines = nullptr;
  switch (kind) {
    case 18: two_lines = "Peau de~Raton-Laveur"; break;
    case 28: two_lines = res::cp1252_literal<"Précision~Mousquet">.bytes; break;
    case 36: two_lines = res::cp1252_literal<"Vêtements~Propres">.bytes; break;
    case 38: two_lines = res::cp1252_literal<"Méthode de~Français">.bytes; break;
    default: break;
  }
  if (two_lines) {
    draw_text(100, two_lines, 475, 482, 0);
  } else {
    draw_string_centred(100, item_name(kind), 505, 494, 0, 0);
  }
}

// The box is cleared and drawn first and presented last, in one piece. A kind without a price
// shows its name alone.
void show_item_box(int kind) {
  clear_box();
  draw_two_line_or_name(kind);
  if (item_has_price(kind))
    draw_string_centred(100, fill_first_number(string_resource(20839), item_buy_price(kind)).c_str(), 503, 514, 0, 0);
  present_rect(100, box_x, box_y, box_w, box_h);
  set_pointer(141, 19);
}

// Shows the selling price, which is what the character receives, where show_item_box shows the
// buying price.
void show_bag_box(int kind) {
  clear_box();
  draw_string_centred(100, item_name(kind), 505, 484, 0, 0);
  if (item_has_price(kind)) {
    draw_string_centred(100, string_resource(20840), 503, 504, 0, 0);
    draw_string_centred(100, fill_first_number(string_resource(20841), item_sell_price(kind)).c_str(), 503, 524, 0, 0);
  }
  present_rect(100, box_x, box_y, box_w, box_h);
  set_pointer(141, 19);
}

// An empty slot and a missing character both give 0, which shop_command takes as nothing to show
// or sell.
int bag_kind_of(int slot) {
  if (!character_shown()) return 0;
  return unit_table[std::size_t(shop_character)].inventory[std::size_t(slot)];
}

void close_character_window() { close_floating_window(character_window, 1); }

// Reads the kind's picture header; 0 leaves the entry as it was.
int load_shop_item_layout(int kind) {
  // shop_kind comes first because placed indexes its table with the kind.
  if (!shop_kind(kind) || !placed(kind)) return 0;
  char name[32];
  std::snprintf(name, sizeof name, ".\\shop\\%d.vgd", kind);
  std::array<std::uint8_t, 110> header{};
  // Up to 110 bytes are read, but the size needs only the first six: width in bytes 2 and 3,
  // height in bytes 4 and 5.
  if (read_data_bytes_quiet(name, 0, header.data(), std::uint32_t(header.size())) < 6) return 0;
  // The low byte comes first and the result is signed: 0x50, 0x00 gives 80, and a value from
  // 0x8000 up turns negative and fails the size test below.
  const int w = std::int16_t(std::uint16_t(header[2] | (header[3] << 8)));
  const int h = std::int16_t(std::uint16_t(header[4] | (header[5] << 8)));
  const place p = item_places[std::size_t(kind)];
  // A picture that would not fit its buffer or the screen is left out.
  if (w < 1 || h < 1 || w * h > max_picture_bytes || p.x + w > 800 || p.y + h > 600) return 0;
  set_layout_field(kind, 4, p.x);
  set_layout_field(kind, 6, p.y);
  set_layout_field(kind, 8, w);
  set_layout_field(kind, 10, h);
  return 1;
}

void build_shop_table() {
  for (int kind = 0; kind < shop_stock_kinds; ++kind) {
    // Clearing the kind first leaves every entry skipped below marked as not shown, whatever an
    // earlier visit or a save put there.
    set_layout_field(kind, 0, 0);
    const shop_stock_record& s = shop_stock_entry[std::size_t(kind)];
    if (kind == 0 || s.not_sold != 0 || s.count == 0) continue;
    if (!load_shop_item_layout(kind)) continue;
    // The entry is marked only after its picture header has been accepted, so a marked kind has a
    // usable place and size.
    set_layout_field(kind, 0, kind);
    set_layout_field(kind, 2, s.count);
  }
  layout_rebuilt = true;
}

// The shown count and the stock are kept apart, and both must be at least 1. A kind that was out
// of stock when the table was built has no marked entry and stays hidden for this visit, even if
// one is sold to the shop.
bool kind_shown(int kind) {
  return layout_rebuilt && layout_field(kind, 0) == kind && layout_field(kind, 2) >= 1 &&
         shop_stock_entry[std::size_t(kind)].count >= 1;
}

void draw_item_picture(int kind) {
  const int w = layout_field(kind, 8), h = layout_field(kind, 10);
  const int x = layout_field(kind, 4), y = layout_field(kind, 6);
  // The size is tested again before it sets the length of the buffer: 100 by 200 is just allowed,
  // 101 by 200 is not.
  if (w < 1 || h < 1 || w * h > max_picture_bytes) return;
  char name[32];
  std::snprintf(name, sizeof name, ".\\shop\\%d.vgk", kind);
  // A short file leaves the rest of the picture transparent.
  std::vector<std::uint8_t> picture(std::size_t(w * h), 0);
  if (read_data_file(name, picture.data(), std::uint32_t(picture.size())))
    blit_frame8(100, 0, x, y, w, h, picture.data());
}

void draw_shop() {
  static constexpr std::array<std::array<const char*, 3>, 2> backgrounds = {{
      {".\\pcx\\enshop.pcx", ".\\pcx\\enshopsn.pcx", ".\\pcx\\enshopni.pcx"},
      {".\\pcx\\frshop.pcx", ".\\pcx\\frshopsn.pcx", ".\\pcx\\frshopni.pcx"},
  }};
  // In a network game slots 0 and 1 get the British shop whatever the player byte says.
  const bool british = own_player_byte() == 0 || (network_mode != 0 && own_player_slot() <= 1);
  // Only three backgrounds exist for each side, so a higher terrain variant uses the first.
  const int variant = terrain_variant <= 2 ? terrain_variant : 0;
  load_pcx_picture(100, backgrounds[british ? 0 : 1][std::size_t(variant)], 0, 0, PCX_NO_PRESENT | PCX_KEEP_PALETTE);
  // The bare background is saved before anything is drawn on it; clear_box and a presented
  // draw_shop_contents restore from this copy.
  save_surface(100);
  // 0 is enough here, since the background is fresh and needs no restoring.
  draw_shop_contents(0);
}

// Both directions go round the table and leave out the character already shown. With five people
// and number 3 shown, next tries 4, 0, 1, 2 and previous tries 2, 1, 0, 4.
void step_character(int direction) {
  // The smaller of the two limits keeps the search inside unit_table.
  const int count = people_count < unit_slots ? people_count : unit_slots;
  int found = -1;
  if (direction > 0) {
    for (int n = 1; n < count && found < 0; ++n) {
      const int u = (shop_character + n) % count;
      if (u >= 0 && eligible(u)) found = u;
    }
  } else {
    for (int u = shop_character - 1; u >= 0 && found < 0; --u)
      if (eligible(u)) found = u;
    for (int u = count - 1; u > shop_character && found < 0; --u)
      if (eligible(u)) found = u;
  }
  // With nobody else to show, the present character stays, and nothing is spoken or redrawn.
  if (found < 0) return;
  shop_character = found;
  play_unit_line(unit_table[std::size_t(found)].roster_id, "a", 0, found);
  draw_shop_contents(1);
}

// Ends the visit in a fixed order: window and voices first, then the characters are saved, and
// only then does one of the three ways out follow, two of them for network games.
void leave_shop() {
  close_character_window();
  stop_sound_key(shop_voice_key);
  stop_talking_head();
  if (network_mode != 0 && own_machine_index == 0) hide_control(100, leave_button, 0);
  const int count = people_count < unit_slots ? people_count : unit_slots;
  // Present characters of side 0 are saved before the game moves on. The roster number is tested
  // because save_character is given it as the place to save to.
  for (int s = 0; s < count; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.side == 0 && u.status == 0 && u.roster_id < roster_size) save_character(s, u.roster_id);
  }
  // From here kind_shown refuses every ware until open_shop builds the table again.
  layout_rebuilt = false;
  if (network_mode == 0) {
    set_pointer(166, 23);
    // A visit from the fort returns the party to the door there; otherwise the mission begins.
    if (base_mode != 0) {
      place_party_at_door(2);
    } else {
      begin_play(1);
    }
    return;
  }
  // Without the whole map option this machine just shows the waiting notice, and no level is
  // loaded here.
  if (net_whole_map_option == 0) {
    show_network_wait();
    if (developer_mode == 2) {
      add_chat_line(fill_first_number("Player %d has entered the game.", own_player_slot()).c_str());
    }
    return;
  }
  // The players place their own starts: the map panel shows the whole map
  // of the set-up's level and the ready step follows the click there.
  show_string_notice(20851, 20205);
  load_level_graphics();
  // The chosen map counts from 0 and levels from 1, so map 0 is level 1.
  level_number = setup_chosen_map() + 1;
  load_level_dat(0);
  open_map_panel();
  if (developer_mode == 2) {
    add_chat_line(fill_first_number("Player %d is placing characters.", own_player_slot()).c_str());
  }
}

// Event numbers mean different things by control: on a ware or bag slot 1 shows the box, 2 clears
// it and 6 asks for the trade, while on the next, previous and objects buttons 2 performs the
// action.
void shop_command(int, int id, int event) {
  if (id >= first_item_area && id < first_item_area + shop_stock_kinds) {
    const int kind = id - first_item_area;
    // A ware out of stock ignores every event, even if its area still reports one.
    if (shop_stock_entry[std::size_t(kind)].count <= 0) return;
    if (event == 1 && layout_field(kind, 2) >= 1) {
      show_item_box(kind);
    } else if (event == 2) {
      clear_box();
      plain_pointer();
    } else if (event == 6) {
      close_character_window();
      // This only opens the question or a refusal; no gold or item changes hands here.
      if (character_shown()) request_buy_item(shop_character, kind);
    }
    return;
  }
  if (id >= first_bag_area && id < first_bag_area + inventory_slots) {
    const int slot = id - first_bag_area;
    const int kind = bag_kind_of(slot);
    if (kind == 0) return;
    if (event == 1) {
      show_bag_box(kind);
    } else if (event == 2) {
      clear_box();
      plain_pointer();
    } else if (event == 6) {
      close_character_window();
      // The slot is passed along with the kind, so that of two equal items the one clicked is
      // sold.
      request_sell_item(shop_character, kind, slot);
    }
    return;
  }
  switch (id) {
    case next_button:
    case previous_button:
      if (event == 2) {
        close_character_window();
        step_character(id == next_button ? 1 : -1);
      } else if (event == 3) {
        plain_pointer();
      }
      return;
    case leave_button:
      if (leave_allowed()) leave_shop();
      return;
    case objects_button:
      if (event != 2) return;
      close_character_window();
      open_item_exchange();
      return;
    default: return;
  }
}

// Both edges are included, so the portrait covers 54 by 60 pixels, from 63, 472 to 116, 531.
bool in_portrait(plat::LParam l) {
  const int x = plat::lparam_x(l), y = plat::lparam_y(l);
  return x >= portrait_x && x <= portrait_x + 53 && y >= portrait_y && y <= portrait_y + 59;
}

void shop_mouse(std::uint32_t message, plat::WParam, plat::LParam l) {
  switch (message) {
    case plat::MSG_MOUSEMOVE:
      // Leaving the portrait resets the pointer only when mode 17 is set. Without that test each
      // mouse move would also wipe the pointer that a ware or bag slot has put up.
      if (in_portrait(l)) {
        set_pointer(127, 17);
      } else if (custom_cursor_set == 17) {
        set_pointer(159, 0);
      }
      return;
    case plat::MSG_LBUTTONUP: close_floating_window(message_window_id, 1); return;
    case plat::MSG_RBUTTONUP:
      if (!in_portrait(l)) return;
      close_floating_window(message_window_id, 1);
      if (!character_shown()) return;
      // The unit is named before the window opens, so that it opens for the character on show.
      character_window_unit = shop_character;
      open_character_window();
      return;
    default: return;
  }
}

void shop_post_draw(int, int) {}

void greet() {
  const int side = shop_own_side();
  if (side != 0 && side != 1) return;
  // Levels 1 and 19 of a single game get the spoken help instead of the greeting. Message box 13
  // is added when the wave cannot be played or subtitles are on.
  if (network_mode == 0 && (level_number == 1 || level_number == 19)) {
    const char* help = side == 0 ? ".\\waves\\shophelp.wav" : ".\\waves\\shophelf.wav";
    if (play_wave_once(help) == 0 || subtitles_on != 0) show_message_box(13);
    return;
  }
  // The greeting plays under shop_voice_key, which is the key leave_shop stops.
  if (speech_enabled != 0)
    play_sound(side == 0 ? ".\\waves\\sshopb.wav" : ".\\waves\\sshopf.wav", shop_voice_key, shop_voice_key, 0);
}

}  // namespace

int open_shop() {
  // Tested before anything is changed, so that a caller told 0 still has its old screen.
  if (network_mode == 0 && (level_number == 11 || level_number == 12)) return 0;
  if (network_mode != 0 && developer_mode != 0)
    add_chat_line(fill_first_number("Player %d has entered the shop.", own_player_slot()).c_str());
  // The mode must be set before the first drawing, because draw_shop_contents returns at once in
  // any other mode.
  screen_mode = shop_screen_mode;
  set_pointer(159, 0);
  if (base_mode != 0) {
    remove_all_floating_windows();
    fit_view_for_screen();
  }
  install_main_view_handlers(draw_shop, shop_command, shop_mouse, no_screen_timer, shop_post_draw);
  play_mode_music();
  create_image_button(next_button, 123, 466, 35, 36, 1109, camp_button_sheet.data(), 0, 0, 0x40);
  create_image_button(previous_button, 123, 503, 35, 36, 1109, camp_button_sheet.data(), 2, 0, 0x40);
  if (network_mode == 0) {
    create_text_button(leave_button, 0, 0, 0, text_of(20507), 'l', 0, 0x40000001);
  } else {
    create_text_button(leave_button, 0, 0, 0, text_of(20532), 's', 0, 0x40000001);
  }
  create_text_button(objects_button, -10, 0, 0, text_of(20666), 'o', 0, 0x1000);
  // The table comes before the hot areas, whose rectangles are read from its entries.
  build_shop_table();
  for (int kind = 0; kind < shop_stock_kinds; ++kind) {
    // An unmarked entry gets no hot area. Kind 0 needs its own test, as its cleared field equals
    // its number.
    if (layout_field(kind, 0) != kind || kind == 0) continue;
    create_hot_area(first_item_area + kind, 1, layout_field(kind, 4), layout_field(kind, 6), layout_field(kind, 8),
                    layout_field(kind, 10), 9999, 0);
  }
  for (int slot = 0; slot < inventory_slots; ++slot)
    create_hot_area(first_bag_area + slot, 1, bag_x[std::size_t(slot % 4)], bag_y[std::size_t(slot / 4)], 25, 25, 9999,
                    0);
  map_input_blocked = 1;
  const int count = people_count < unit_slots ? people_count : unit_slots;
  // The first present unit of side 0 is chosen, and here objects count too, unlike with the next
  // and previous buttons. If nobody fits, shop_character keeps its old value.
  for (int u = 0; u < count; ++u) {
    if (eligible(u, false)) {
      shop_character = u;
      break;
    }
  }
  if (!leave_allowed()) hide_leave_button();
  // The view is drawn only after the table, the controls and the character are ready, since its
  // drawing uses all three.
  redraw_main_view(1);
  if (base_mode == 0) reset_units_for_level(2);
  start_talking_head();
  greet();
  return 1;
}

void draw_shop_contents(int present) {
  note_call("draw_shop_contents");
  if (screen_mode != shop_screen_mode) return;
  // Starting again from the saved background removes the old purse, bag and sold wares before the
  // new ones are drawn.
  if (present == 1) restore_surface(100, 0);
  if (character_shown()) {
    const unit_record& u = unit_table[std::size_t(shop_character)];
    if (portrait_frame_valid(u.roster_id)) draw_portrait(u.roster_id, portrait_x, portrait_y);
    // The stored name may fill its field without a closing zero, so it is copied into a zeroed
    // buffer one byte longer.
    char name[sizeof u.name + 1]{};
    for (std::size_t i = 0; i < sizeof u.name && u.name[i] != 0; ++i) name[i] = u.name[i];
    draw_string_centred(100, name, 111, 556, 0, 0);
    for (int slot = 0; slot < inventory_slots; ++slot) {
      const int kind = u.inventory[std::size_t(slot)];
      // An empty slot, or a kind without a picture, is drawn with frame 0.
      blit_frame8(100, bag_kind(kind) ? kind : 0, bag_x[std::size_t(slot % 4)], bag_y[std::size_t(slot / 4)], 25, 25,
                  item_pictures.data());
    }
  }
  // Each player's gold is kept in the first of that player's 25 unit slots: player 2 has it in
  // unit 50.
  const int gold = unit_table[std::size_t(25 * own_player_slot())].gold;
  draw_string(100, fill_first_number(string_resource(20162), gold).c_str(), 616, 473, 0, 0);
  for (int kind = 1; kind < shop_stock_kinds; ++kind) {
    if (shop_stock_entry[std::size_t(kind)].not_sold != 0) continue;
    if (!kind_shown(kind)) {
      // The area of a ware that is not drawn is hidden too, so that bare background does not
      // answer the pointer.
      hide_control(100, first_item_area + kind, 0);
      continue;
    }
    draw_item_picture(kind);
    show_control(100, first_item_area + kind, 0);
  }
  if (present == 1) present_rect(100, 0, 0, 800, 600);
  show_control(100, next_button, 0);
  show_control(100, previous_button, 0);
  // Tested at each drawing, so a slave's leave button appears with the first redraw after the
  // master is ready.
  if (leave_allowed()) show_control(100, leave_button, 0);
  else hide_leave_button();
  show_control(100, objects_button, 0);
  // A presented view covers the buttons: they are presented again after it.
  const int flags = present == 1 ? 1 : 0;
  redraw_control_by_id(100, next_button, flags);
  redraw_control_by_id(100, previous_button, flags);
  redraw_control_by_id(100, leave_button, flags);
  redraw_control_by_id(100, objects_button, flags);
}
