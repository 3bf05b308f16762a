/*
 * Lets a player trade gold for soldiers and, in fort mode, puts them on the map.
 * open_recruit_screen sets the mode, row, room and gold that the other functions read, then
 * installs the drawing and event handlers. A click goes through on_recruit_event to
 * buy_or_return_unit, which changes the row's counts in network_start_table together with the room
 * and the gold, then redraws. OK in fort mode stores the gold left and has place_recruits turn the
 * counts into units; in setup mode it stores the gold and returns to the network setup.
 */
#include "frontend/recruit_screen.h"

#include <array>
#include <cstdio>

#include "app/control_builders.h"
#include "app/data_files.h"
#include "app/main_windows.h"
#include "frontend/front_end_screen.h"
#include "frontend/shop_trade.h"
#include "gfx/blitters.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/fort_level.h"
#include "missions/orders_screen.h"
#include "movement/path_requests.h"
#include "movement/unit_cells.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/window.h"
#include "sound/side_of_network_slot.h"
#include "ui/game_screen.h"
#include "world/characters.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::uint8_t recruit_slot = 0;
std::int32_t recruit_room = 0;
std::int32_t recruit_capacity = 0;
std::int32_t recruit_gold = 0;
std::int32_t recruit_spent = 0;

namespace {

constexpr int recruit_screen_mode = 16;
constexpr int fort_mode = 13, setup_mode = 14;
constexpr int recruit_ok_button = 0, recruit_cancel_button = 1, first_plus = 7, first_minus = 14;
constexpr int kinds = 7;
constexpr int setup_room = 17;
constexpr int max_gold = 200;

std::array<std::uint8_t, 3990> plus_minus{};
// One byte per pixel of the 62 by 68 picture drawn over a kind the fort cannot offer yet; only
// fort mode fills it.
std::array<std::uint8_t, 62 * 68> cloth{};

int own_side() { return side_of_network_slot(own_player_byte()); }

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The fort shares the network start table instead of keeping counts of its own. The mask keeps the
// index within the four rows.
std::array<std::int16_t, 7>& counts() { return network_start_table[std::size_t(recruit_slot & 3)].unit_counts; }

// The set-up screen offers all seven kinds; only the fort limits them by level.
bool offered(int kind) { return orders_caller == setup_mode || unit_kind_available(kind) != 0; }

// Text position of a kind's row: kinds 0 to 4 on the left, 5 and 6 on the right.
int row_x(int kind) { return kind < 5 ? 202 : 202 + 324; }
// Rows are 78 pixels apart and the right column starts again at the top: kind 4 is at 397, kind 5
// at 85.
int row_y(int kind) { return 85 + 78 * (kind < 5 ? kind : kind - 5); }

// In the set-up another player's row can be looked at but not changed, so it gets no plus and
// minus buttons.
bool buttons_shown() { return orders_caller == fort_mode || recruit_slot == own_player_slot(); }

void draw_recruit_screen() {
  const char* background;
  if (orders_caller == fort_mode) {
    background = own_side() == 0 ? ".\\pcx\\reinfbr.pcx" : ".\\pcx\\reinffr.pcx";
  } else {
    background = recruit_slot <= 1 ? ".\\pcx\\reinfbrn.pcx" : ".\\pcx\\reinffrn.pcx";
  }
  load_pcx_picture(100, background, 0, 0, PCX_NO_PRESENT | PCX_KEEP_PALETTE);
  save_surface(100);
  draw_string_centred(100, string_resource(21603), 400, 25, 4, 0);
  const int label_font = own_side() == 0 ? 0 : 2;
  const int first_label = own_side() == 0 ? 21200 : 21250;
  for (int kind = 0; kind < kinds; ++kind) {
    const int x = row_x(kind), y = row_y(kind);
    if (offered(kind)) {
      draw_string(100, string_resource(first_label + kind), x, y, label_font, 0);
      draw_number_box_centred(100, counts()[std::size_t(kind)], x, y + 38, 50, 4, 0);
    } else if (orders_caller == fort_mode) {
      blit_frame8(100, 0, kind < 5 ? 104 : 104 + 324, y - 7, 62, 68, cloth.data());
      draw_string(100, string_resource(21942), x, y, label_font, 0);
    }
  }
  draw_string(100, string_resource(21600), 479, 330, 0, 0);
  draw_string(100, string_resource(21601), 600, 330, 0, 0);
  draw_number_box_centred(100, recruit_spent, 534, 363, 150, 0, 0);
  draw_number_box_centred(100, recruit_gold, 624, 363, 150, 0, 0);
  if (recruit_room < 1) draw_string(100, string_resource(21602), 511, 413, 0, 0);
}

// Leaving without paying keeps the leader's old gold and places no recruits, so the counts chosen
// have no effect on the map. The clamp to 200 also makes the gold fit its byte.
void leave_fort_room(bool pay) {
  if (pay) unit_table[0].gold = std::uint8_t(clamp(recruit_gold, 0, max_gold));
  place_party_at_door(13);
  if (pay) place_recruits();
}

}  // namespace

void on_recruit_event(int, int id, int event) {
  if (event != 2) return;
  // Plus buttons have ids 7 to 13 and minus buttons 14 to 20, so id 16 gives back a soldier of
  // kind 2. The 7 and 14 passed on are operation codes, not button ids.
  if (id >= first_plus && id < first_plus + kinds) {
    buy_or_return_unit(id - first_plus, 7);
    return;
  }
  if (id >= first_minus && id < first_minus + kinds) {
    buy_or_return_unit(id - first_minus, 14);
    return;
  }
  if (id == recruit_cancel_button && orders_caller == fort_mode) {
    leave_fort_room(false);
    return;
  }
  if (id != recruit_ok_button) return;
  if (orders_caller == fort_mode) {
    leave_fort_room(true);
    return;
  }
  const int gold = clamp(recruit_gold, 0, max_gold);
  player_gold[recruit_slot & 3] = std::int16_t(gold);
  // At most three digits and the terminator fit a row.
  std::snprintf(player_gold_text[recruit_slot & 3].data(), player_gold_text[0].size(), "%d", gold);
  if (recruit_slot == own_player_slot()) send_start_screen_info(4);
  open_net_setup_screen();
}

namespace {

void key_input(std::uint32_t, plat::WParam, plat::LParam) {}

void recruit_create_buttons() {
  create_text_button(recruit_ok_button, 0, 0, 0, text_of(2004), 'o', 0, 0x40000001);
  if (orders_caller == fort_mode) create_text_button(recruit_cancel_button, -10, 0, 0, text_of(20186), 'c', 0, 0x1000);
  read_data_file(".\\vgk\\camnew.vgk", plus_minus.data(), std::uint32_t(plus_minus.size()));
  if (orders_caller == fort_mode) read_data_file(".\\vgk\\cloth2.vgk", cloth.data(), std::uint32_t(cloth.size()));
  // The OK button already exists here, so a player looking at another's row can still leave.
  if (!buttons_shown()) return;
  for (int kind = 0; kind < kinds; ++kind) {
    if (orders_caller == fort_mode && !unit_kind_available(kind)) continue;
    const int x = kind < 5 ? 171 : 495;
    const int y = 76 + 78 * (kind < 5 ? kind : kind - 5);
    create_image_button(first_plus + kind, x, y, 19, 35, 0, plus_minus.data(), 0, 0, 0x50);
    create_image_button(first_minus + kind, x, y + 40, 19, 35, 0, plus_minus.data(), 2, 0, 0x50);
  }
}

// A walking target on the fort for the n-th recruit, -1 none.
std::int32_t recruit_target(int n) {
  // The tens of c pick the base cell and the whole of c is added to it. British recruit 0 gets
  // 26718 + 1 = 26719, recruit 9 gets 26918 + 10 = 26928. From n = 49 on the table has no row
  // left, hence -1.
  const int c = n + 1;
  if (c >= 50) return -1;
  static constexpr std::array<std::int32_t, 5> british = {26718, 26918, 27118, 27318, 27518};
  static constexpr std::array<std::int32_t, 5> french = {26310, 26510, 26710, 26910, 27110};
  return (own_side() == 0 ? british : french)[std::size_t(c / 10)] + c;
}

// A map without a size has no cells, which also keeps place_recruits from dividing by a zero
// width. The product is taken in 64 bits so that it cannot overflow.
bool cell_on_map(std::int64_t cell) {
  return map_width > 0 && map_height > 0 && cell >= 0 && cell < std::int64_t(map_width) * map_height;
}

}  // namespace

int unit_kind_available(int kind) {
  // One more kind opens every two levels, counted from 19 levels later for the other side: level 1
  // offers none, level 2 kind 0, level 14 all seven; the other side gets kind 0 at level 21.
  const int n = own_side() == 0 ? level_number : level_number - 19;
  return kind >= 0 && kind < n / 2 ? 1 : 0;
}

int find_free_ally_slot() {
  // people_count is capped at the table's size so that the scan stays inside unit_table.
  const int count = people_count < unit_slots ? people_count : unit_slots;
  for (int s = 0; s < count; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.side == 3 && u.status != 0) return s;
  }
  return -1;
}

int count_free_ally_slots() {
  // Uses the same test as find_free_ally_slot, so the fort's capacity equals the slots
  // place_recruits can find at that moment.
  const int count = people_count < unit_slots ? people_count : unit_slots;
  int n = 0;
  for (int s = 0; s < count; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    n += u.side == 3 && u.status != 0 ? 1 : 0;
  }
  return n;
}

void open_recruit_screen(int mode, int row) {
  // Checked before anything is stored: a refused call leaves the current screen and its state
  // alone.
  if (row < 0 || row > 3 || (mode != fort_mode && mode != setup_mode)) return;
  orders_caller = std::uint8_t(mode);
  screen_mode = recruit_screen_mode;
  show_front_end_cursor();
  fit_view_for_screen();
  recruit_slot = std::uint8_t(row);
  if (mode == fort_mode) {
    recruit_room = recruit_capacity = count_free_ally_slots();
    recruit_gold = clamp(unit_table[0].gold, 0, max_gold);
    recruit_spent = 0;
    counts().fill(0);
  } else {
    recruit_capacity = setup_room;
    // A peer's counts are held so that the room stays within 0 to 17.
    int taken = 0;
    for (auto& c : counts()) {
      // Earlier kinds keep their soldiers first: counts of 10, 9 and 3 become 10, 7 and 0.
      c = std::int16_t(clamp(c, 0, setup_room - taken));
      taken += c;
    }
    recruit_room = setup_room - taken;
    recruit_gold = clamp(player_gold[std::size_t(row)], 0, max_gold);
  }
  install_main_view_handlers(draw_recruit_screen, on_recruit_event, key_input, no_screen_timer, no_screen_post_draw);
  recruit_create_buttons();
  redraw_main_view(1);
  if (mode == fort_mode) buy_or_return_unit(0, -1);
}

int buy_or_return_unit(int kind, int operation) {
  if (kind < 0 || kind >= kinds) return 0;
  const int price = unit_price(kind, own_player_slot());
  std::int16_t& count = counts()[std::size_t(kind)];
  if (operation == 7) {
    // A price equal to the gold left is accepted and leaves 0. A refusal returns before any change
    // or redraw.
    if (recruit_room < 1 || recruit_gold - price < 0) return 0;
    --recruit_room;
    ++count;
    recruit_spent += price;
    recruit_gold -= price;
    player_gold[recruit_slot & 3] = std::int16_t(clamp(recruit_gold, 0, max_gold));
    send_start_screen_info(3);
    // Soldiers bought: the own gold can no longer be typed on the setup
    // screen, or the purchase would cost nothing.
    if (orders_caller == setup_mode) setup_gold_locked = 1;
  } else if (operation == 14) {
    // Both tests are needed: room below capacity says that some soldier was taken, the count that
    // one of this kind was.
    if (recruit_room >= recruit_capacity || count < 1) return 0;
    ++recruit_room;
    --count;
    recruit_spent -= price;
    recruit_gold = clamp(recruit_gold + price, 0, max_gold);
    player_gold[recruit_slot & 3] = std::int16_t(recruit_gold);
    send_start_screen_info(3);
  }
  redraw_main_view(1);
  return 1;
}

void place_recruits() {
  int n = 0;
  const int side = own_side();
  // n runs on across the kinds, so each recruit gets its own start cell and target. Running out of
  // free slots or of map ends the placing, and the recruits already placed stay.
  for (int kind = 0; kind < kinds; ++kind) {
    for (int k = 0; k < counts()[std::size_t(kind)]; ++k) {
      const int s = find_free_ally_slot();
      if (s < 0) return;
      // Side 0 lines up along the top row from cell 65; the other side goes one row down per
      // recruit, starting at cell 1999.
      const std::int64_t start = side == 0 ? 65 + n : std::int64_t(map_width) * n + 1999;
      if (!cell_on_map(start)) return;
      place_unit(s, int(start % map_width), int(start / map_width), 8, 0);
      update_unit_cells(s);
      unit_record& u = unit_table[std::size_t(s)];
      u.side = 3;
      u.is_object = 0;
      // Character types follow the kinds in order, from 5 for kind 0 to 11 for kind 6.
      init_character(s, 5 + kind, side);
      reset_unit_for_level(s, 1);
      u.order_code = 17;
      const std::int32_t target = recruit_target(n);
      // The target has to be set before plan_unit_path. Without a valid one, path_target_cell
      // keeps its earlier value.
      if (target >= 0 && cell_on_map(target)) path_target_cell = target;
      plan_unit_path(s);
      path_forced = 0;
      // Set after the planning, which clears it for a unit outside a formation.
      u.formation_state = 1;
      ++n;
    }
  }
}
