/*
 * Builds the rows of the trader's lists and the recruit menu, then carries out the row the player
 * picks. Filling a menu writes its texts into level_names, a value for each row into
 * command_menu_values and the enable bits into command_menu_mask. popup_menu_command later reads
 * the value back by row number, so those tables must still belong to the menu on screen.
 * level_names is only borrowed, and end_menu loads the real names again. A recruit is made on the
 * player's own machine first; in a network game the others are then told, and they check the
 * message before repeating the steps.
 */
#include "ui/command_menus.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "app/call_log.h"
#include "app/control_state.h"
#include "app/main_windows.h"
#include "app/name_tables.h"
#include "app/popup_menu.h"
#include "frontend/shop_trade.h"
#include "movement/group_orders.h"
#include "movement/unit_cells.h"
#include "movement/unit_side_record.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "resources/string_table.h"
#include "ui/game_screen.h"
#include "ui/selection.h"
#include "view/view_renderer.h"
#include "world/cell_queries.h"
#include "world/characters.h"
#include "world/items.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

int command_menu_mask = 0;
std::array<std::uint8_t, command_menu_rows> command_menu_values{};

namespace {

constexpr int orders_menu = 1, trader_menu = 2, recruit_menu = 7;
constexpr int orders_button = 216;

// The trader's lists, in row order.
constexpr std::array<std::uint8_t, 21> item_list = {4,  11, 13, 14, 15, 16, 17, 19, 23, 25, 26,
                                                    27, 32, 33, 34, 35, 36, 37, 38, 39, 40};
constexpr std::array<std::uint8_t, 10> upgrade_list = {21, 28, 29, 30, 31, 57, 58, 59, 60, 61};

// A row's position plus one is the recruit number kept in command_menu_values, and trade_row finds
// the type by it, so the order of the rows matters.
struct recruit_row {
  int min_gold;  // offered when the gold is above it
  int text;
  int type;
};
// By the column of the recruiter (British, French) and recruit number 1 to 7.
constexpr std::array<std::array<recruit_row, 7>, 2> recruit_rows = {{
    {{{1, 21200, 39}, {2, 21201, 40}, {4, 21202, 45}, {4, 21203, 48}, {9, 21204, 49}, {5, 21205, 51}, {7, 21206, 52}}},
    {{{1, 21250, 41}, {2, 21251, 42}, {4, 21252, 43}, {0, 21253, 44}, {9, 21254, 46}, {2, 21255, 47}, {2, 21256, 50}}},
}};

// Types of the two columns share kinds: 39 and 41 are both class 5 at price index 0.
struct recruit_kind {
  int character_class;
  int price_index;
};
// Types 39 to 52.
constexpr std::array<recruit_kind, 14> recruit_kinds = {{
    {5, 0},
    {6, 1},
    {5, 0},
    {6, 1},
    {7, 2},
    {8, 3},
    {7, 2},
    {9, 4},
    {10, 5},
    {8, 3},
    {9, 4},
    {11, 6},
    {10, 5},
    {11, 6},
}};

bool recruit_type_known(int type) { return type >= 39 && type <= 52; }
// Makes no range check: type 38 would become a huge index, so callers test with recruit_type_known
// first or take the type from recruit_rows.
const recruit_kind& kind_of(int type) { return recruit_kinds[std::size_t(type - 39)]; }

int menus_people() { return people_count < 0 ? 0 : people_count > unit_slots ? unit_slots : people_count; }

// The player's gold: the money of the first unit of its block.
std::uint8_t& gold_of(int player_slot) { return unit_table[std::size_t(25 * (player_slot & 3))].gold; }

// The own side's column of the recruit table.
int recruit_column() {
  // In a network game slots 0 and 1 recruit from column 0, slots 2 and 3 from column 1.
  if (network_mode != 0) return own_player_slot() >= 2 ? 1 : 0;
  return local_side() != 0 ? 1 : 0;
}

// init_character's side or player: the own side in single play.
int character_side_or_player() { return network_mode != 0 ? own_player_slot() : local_side(); }

// A free recruit slot is a unit of side 3 that belongs to the player and is not present (status
// not 0). The lowest index wins; -1 means none is left.
int first_free_recruit_slot() {
  for (int s = 0; s < menus_people(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 && u.side == 3 && u.owner == own_player_slot()) return s;
  }
  return -1;
}

// The menu texts go into the level names' buffer, one entry a row.
int menu_rows = 0;
// Empties the buffers as well as the count, so no level name or value of a longer, earlier menu
// stays behind the new rows.
void clear_menu_texts() {
  for (auto& entry : level_names) entry.fill(0);
  command_menu_values.fill(0);
  menu_rows = 0;
}

// Rows past the limit are dropped without notice. The longest list, 21 items and the way out,
// fills the 22 rows exactly.
void add_menu_row(int text_id, int value) {
  if (menu_rows >= command_menu_rows) return;
  const char* text = res::find_string(text_id);
  // A row is never empty: the menu walks from one text to the next.
  std::snprintf(level_names[std::size_t(menu_rows)].data(), level_names[0].size(), "%s",
                text != nullptr && text[0] != 0 ? text : "?");
  command_menu_values[std::size_t(menu_rows)] = std::uint8_t(value);
  ++menu_rows;
}

bool carries(const unit_record& u, int kind) {
  for (std::int16_t item : u.inventory)
    if (item == kind) return true;
  return false;
}

// An empty bag place holds kind 0, so looking for kind 0 finds room.
bool has_free_bag_slot(const unit_record& u) { return carries(u, 0); }

// The text follows the position in the list, not the row: kind 13 stands at position 2 and gets
// text first_text + 2, even when the kinds before it are left out.
template <std::size_t N>
int fill_trade_menu(const std::array<std::uint8_t, N>& list, int first_text, bool buying, int mask) {
  clear_menu_texts();
  add_menu_row(20507, 0);  // "Quitter"
  // The masks passed in cover the whole list and the way out: 22 bits for the items, 11 for the
  // upgrades.
  command_menu_mask = mask;
  const int unit = selected_unit_slot();
  if (unit < 0) {
    command_menu_mask = 1;
    return 1;
  }
  const unit_record& u = unit_table[std::size_t(unit)];
  const int gold = gold_of(own_player_slot());
  // Without gold or bag room nothing can be bought, so the menu opens with the way out alone.
  // Selling needs neither.
  if (buying && (gold == 0 || !has_free_bag_slot(u))) {
    command_menu_mask = 1;
    return 1;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int kind = list[i];
    // The price must be below the gold, not equal to it: an item at 5 is offered from 6 gold on.
    const bool offered = buying ? item_buy_price(kind) < gold : carries(u, kind);
    if (offered) add_menu_row(first_text + int(i), kind);
  }
  return menu_rows;
}

template <std::size_t N>
bool in_list(const std::array<std::uint8_t, N>& list, int kind) {
  for (std::uint8_t k : list)
    if (k == kind) return true;
  return false;
}

// Every menu ends the same way: the world runs, the orders button is up
// again with the play toolbar, the view is drawn again and the level names
// come back.
void end_menu() {
  game_paused = 0;
  game_running = 1;
  release_control(100, orders_button, 0x11);
  update_toolbar_buttons(0, 0x21);
  redraw_game_view(1);
  load_level_names();
}

void orders_row(int row) {
  if (row >= 0 && row <= 12) {
    order_group_row(row);
    return;
  }
  // Row 13: the trap or barricade found next to the selected unit when the
  // menu opened is taken away; only then does its standing order go.
  const int unit = selected_unit_slot();
  if (row == 13 && unit >= 0 && do_adjacent_pickup(unit)) {
    unit_table[std::size_t(unit)].order_code = 0;
    unit_side_records[std::size_t(unit)].fort_bound = 0;
  }
}

// A row of the trader's menu opens the list it names, at the top-left of
// the menu area; 1 when a menu opened.
bool open_trade_list(int row) {
  // Row 1 opens menu 3 and row 5 the recruit menu, 7.
  const int menu = row + 2;
  // Filling comes first, because the menu is opened with the count, mask and texts this call
  // leaves behind. Only the recruit menu can give 0 here.
  const int count = fill_command_menu(menu);
  if (count == 0) return false;
  return open_point_menu(menu, popup_bounds_left, popup_bounds_top, 0, count, command_menu_mask, popup_menu_command,
                         level_names[0].data()) != 0;
}

// The value of a built row; a row outside them is the way out (0).
int row_value(int row) {
  if (row < 0 || row >= menu_rows || row >= command_menu_rows) return 0;
  return command_menu_values[std::size_t(row)];
}

void trade_row(int menu, int row) {
  const int value = row_value(row);
  const int unit = selected_unit_slot();
  if (value == 0) return;
  if (menu == 3 || menu == 4) {
    const bool listed = menu == 3 ? in_list(item_list, value) : in_list(upgrade_list, value);
    if (unit >= 0 && listed) request_buy_item(unit, value);
  } else if (menu == 5 || menu == 6) {
    const bool listed = menu == 5 ? in_list(item_list, value) : in_list(upgrade_list, value);
    if (unit >= 0 && listed) request_sell_item(unit, value, -1);
  } else if (menu == recruit_menu && value >= 1 && value <= 7) {
    // The recruit number becomes a type through the player's own column: number 3 is type 45 in
    // the first column and 43 in the second.
    recruit_unit(recruit_rows[std::size_t(recruit_column())][std::size_t(value - 1)].type);
  }
}

// The recruit's cell: the first free cell of the ring round the selected
// unit's cell, else that cell itself.
std::int32_t recruit_cell(const unit_record& beside) {
  const std::int64_t col = beside.cell % map_width, row = beside.cell / map_width;
  for (const auto& d : neighbour_offsets) {
    const std::int64_t c = col + d[0], r = row + d[1];
    // Column and row are tested apart, since a neighbour past the right edge would otherwise turn
    // into a cell at the start of the next row. Column 0 and row 0 are left out too.
    if (c <= 0 || r <= 0 || c >= map_width || r >= map_height) continue;
    const std::int32_t cell = std::int32_t(r * map_width + c);
    // cell_in_map has to come first, as it guards the index into occupancy_plane.
    if (!cell_in_map(cell) || occupancy_plane[cell] != 0 || is_cell_blocked(cell) != 0) continue;
    return cell;
  }
  std::int64_t own = 0;
  return pixel_cell_in_map(beside.x, beside.y, &own) ? std::int32_t(own) : -1;
}

void take_price(int player_slot, int type) {
  std::uint8_t& gold = gold_of(player_slot);
  const int price = unit_price(kind_of(type).price_index, player_slot);
  // The gold stops at 0 instead of wrapping round its byte: 12 less 5 leaves 7, while 3 less 5
  // leaves 0. The menu offers by min_gold and not by this price, so the gold can fall short.
  gold = std::uint8_t(gold > price ? gold - price : 0);
}

// The destination is set with the position, so the unit keeps no walk from its earlier place. The
// cells are updated only after both are written.
void place_at(int unit, std::int32_t x, std::int32_t y) {
  unit_record& u = unit_table[std::size_t(unit)];
  u.x = u.dest_x = x;
  u.y = u.dest_y = y;
  update_unit_cells(unit);
}

}  // namespace

int fill_recruit_menu() {
  clear_menu_texts();
  if (first_free_recruit_slot() < 0) {
    command_menu_mask = 0xFE;
    return 0;
  }
  add_menu_row(21131, 0);  // "Sortir"
  const int gold = gold_of(own_player_slot());
  const auto& rows = recruit_rows[std::size_t(recruit_column())];
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (gold > rows[i].min_gold) add_menu_row(rows[i].text, int(i) + 1);
  // One bit for each row built. With 3 gold the first column offers numbers 1 and 2, which with
  // the way out makes 3 rows and mask 7.
  command_menu_mask = (1 << menu_rows) - 1;
  return menu_rows;
}

int fill_command_menu(int menu) {
  note_call("fill_command_menu", menu);
  switch (menu) {
    // Nothing is built for this menu but its mask of six rows; the 1 only says that it may open.
    case trader_menu: command_menu_mask = 0x3F; return 1;
    case 3: return fill_trade_menu(item_list, 21046, true, 0x3FFFFF);
    case 4: return fill_trade_menu(upgrade_list, 21450, true, 0x7FF);
    case 5: return fill_trade_menu(item_list, 21046, false, 0x3FFFFF);
    case 6: return fill_trade_menu(upgrade_list, 21450, false, 0x7FF);
    case recruit_menu: return fill_recruit_menu();
    default: return 1;
  }
}

void popup_menu_command(int menu, int row, int kind) {
  note_call("popup_menu_command", menu);
  if (kind == 1) return;
  if (menu == orders_menu) {
    orders_row(row);
  } else if (menu == trader_menu) {
    // Rows 1 to 5 open a list and the world stays stopped.
    if (row >= 1 && row <= 5 && open_trade_list(row)) return;
  } else if (menu >= 3 && menu <= recruit_menu) {
    trade_row(menu, row);
  }
  // Also reached when a list could not open, for example with no free recruit slot; otherwise the
  // world would stay stopped.
  end_menu();
}

void recruit_unit(int type) {
  const int beside = selected_unit_slot();
  if (beside < 0 || !recruit_type_known(type) || map_width <= 0) return;
  const int unit = first_free_recruit_slot();
  if (unit < 0) return;
  const std::int32_t cell = recruit_cell(unit_table[std::size_t(beside)]);
  if (cell < 0) return;
  // Status 0 makes the unit present, so from here on first_free_recruit_slot passes it over.
  unit_table[std::size_t(unit)].status = 0;
  level_counter_5 = std::uint8_t(level_counter_5 + 1);
  // A cell is 25 pixels wide and high: on a map 100 cells wide, cell 1203 is column 3, row 12, and
  // gives x 75, y 300.
  place_at(unit, cell % map_width * 25, cell / map_width * 25);
  const int player_slot = own_player_slot();
  init_character(unit, kind_of(type).character_class, character_side_or_player());
  take_price(player_slot, type);
  reset_unit_for_level(unit, 0);
  if (network_mode == 0) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  // The place is read back from the record after the reset. Each field goes out as 16 bits, low
  // byte first, so x 300 becomes the bytes 44 and 1.
  const std::array<std::uint16_t, 5> fields = {std::uint16_t(unit), std::uint16_t(type), std::uint16_t(player_slot),
                                               std::uint16_t(u.x), std::uint16_t(u.y)};
  std::array<std::uint8_t, 10> body{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    body[2 * i] = std::uint8_t(fields[i]);
    body[2 * i + 1] = std::uint8_t(fields[i] >> 8);
  }
  send_game_message(recruit_message, DEST_OTHERS, body.data(), std::uint32_t(body.size()));
}

// Tests nothing itself: unit and type index tables directly, so they must be checked beforehand,
// as receive_recruit does. The price is taken here as well, to follow the payment on the
// recruiting machine.
void apply_remote_recruit(int unit, int type, int player_slot, std::int32_t x, std::int32_t y) {
  place_at(unit, x, y);
  init_character(unit, kind_of(type).character_class, player_slot);
  take_price(player_slot, type);
  reset_unit_for_level(unit, 0);
  unit_table[std::size_t(unit)].status = 0;
}

bool receive_recruit(const std::uint8_t* payload, std::uint32_t length, int sender) {
  word_slot_reader r(payload, length);
  if (length != 10 || sender < 0 || sender > 3) return false;
  const int unit = r.word(0), type = r.word(1), player_slot = r.word(2), x = r.word(3), y = r.word(4);
  const int sender_slot = machine_table[std::size_t(sender)].slot;
  // A machine may recruit only for its own player, so the slot in the message must match the one
  // held for the sender.
  if (sender_slot > 3 || player_slot != sender_slot || !recruit_type_known(type) || unit >= menus_people())
    return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  // The slot must still be free here. A repeat of the same message fails at this point, because
  // the first one made the unit present.
  if (u.status == 0 || u.side != 3 || u.owner != sender_slot) return false;
  std::int64_t cell = 0;
  if (!pixel_cell_in_map(x, y, &cell)) return false;
  apply_remote_recruit(unit, type, player_slot, x, y);
  return true;
}
