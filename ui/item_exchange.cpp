/*
 * Moves items by drag and drop between the bags of the characters on the map and a pool that
 * stands for the bags of the absent friends. Opening builds the rows and pool places, makes the
 * controls from them and counts the pool from the roster files. After that the command handler
 * runs the drag: a picked up item leaves its slot or count at once and lives in dragged_item, with
 * drag_source as its origin, until a drop or put_back stores it again. Bags change directly in
 * unit_table, the pool through files read into roster_scratch and written back.
 */
#include "ui/item_exchange.h"

#include <array>
#include <vector>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/interface_images.h"
#include "app/main_windows.h"
#include "app/window_caption.h"
#include "app/window_utils.h"
#include "frontend/shop_screen.h"
#include "frontend/shop_state.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/window.h"
#include "ui/character_window.h"
#include "ui/game_screen.h"
#include "ui/group_panel_pictures.h"
#include "ui/window_arrow.h"
#include "world/items.h"
#include "world/roster.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace {

constexpr int exchange_window_w = 544, exchange_window_h = 376;
constexpr int rows = 8;
// A control's id tells what it is: 0 to 63 a bag picture, 100 + kind a pool picture, 200 the
// pool's drop target, 400 + entry a bag slot's drop target. The ranges must not overlap, so there
// may be no more than 100 stock kinds.
constexpr int first_pool_id = 100, pool_id = 200, exchange_first_target_id = 400, exchange_ok_id = 500;
constexpr int exchange_last_item = 69;

struct bag_entry {
  int x = 0, y = 0;
  int unit = -1;  // -1: no entry
  int bag_slot = 0;
};
struct pool_place {
  bool exists = false;
  int x = 0, y = 0;
  std::int16_t count = 0;
};

// The index is also the picture's control id: entry 19 is row 2, bag slot 3. The item itself is
// not kept here but read from the unit's inventory through slot_of.
std::array<bag_entry, rows * inventory_slots> entries{};
std::array<pool_place, shop_stock_kinds> pool{};
std::vector<int> absent_friends;  // roster ids read at the opening
// The drag under way: a bag entry (0..63) or a pool kind (100 + k); -1 none.
int drag_source = -1;

void exchange_no_keys(std::uint32_t, plat::WParam, plat::LParam) {}
void exchange_no_post_draw(int, int) {}

bool exchange_valid_item(int kind) { return kind >= 1 && kind <= exchange_last_item; }
bool has_pool_place(int kind) { return kind >= 0 && kind < shop_stock_kinds && pool[std::size_t(kind)].exists; }

bool present_character(int s) {
  const unit_record& u = unit_table[std::size_t(s)];
  return u.status == 0 && u.side == 0 && u.is_object != 1;
}

// A reference into the unit's own inventory, so a write changes the bag at once. The caller must
// have a valid entry, as unit is used directly as an index.
std::int16_t& slot_of(int e) {
  const bag_entry& b = entries[std::size_t(e)];
  return unit_table[std::size_t(b.unit)].inventory[b.bag_slot];
}

bool entry_valid(int e) { return e >= 0 && e < int(entries.size()) && entries[std::size_t(e)].unit >= 0; }

// The entries: eight a row, one row for each present character in order.
void build_entries() {
  entries.fill(bag_entry{});
  int row = 0;
  const int people = people_count < unit_slots ? people_count : unit_slots;
  for (int s = 0; s < people && row < rows; ++s) {
    if (!present_character(s)) continue;
    // Row 1, slot 3 becomes entry 11 at x 62 + 81 = 143, y 27 + 41 = 68.
    for (int b = 0; b < inventory_slots; ++b)
      entries[std::size_t(row * inventory_slots + b)] = bag_entry{62 + 27 * b, 27 + 41 * row, s, b};
    ++row;
  }
}

void build_pool_places() {
  pool.fill(pool_place{});
  int shown = 0;
  for (int k = 0; k < shop_stock_kinds; ++k) {
    // A kind not sold gets no place and leaves no gap; items of it are not counted and cannot be
    // dropped on the pool.
    if (shop_stock_entry[std::size_t(k)].not_sold == 1) continue;
    pool_place& p = pool[std::size_t(k)];
    p.exists = true;
    // The first line holds seven places from x 327, the later ones eight from x 302. With shown =
    // 10, j is 3 and the place is x 377, y 95; with shown = 15, j is 8 and starts the next line at
    // x 302, y 120.
    if (shown < 7) {
      p.x = 327 + 25 * shown;
      p.y = 70;
    } else {
      const int j = shown - 7;
      p.x = 302 + 25 * (j % 8);
      p.y = 95 + 25 * (j / 8);
    }
    ++shown;
  }
}

bool roster_present(int roster_id) {
  const int people = people_count < unit_slots ? people_count : unit_slots;
  for (int s = 0; s < people; ++s)
    if (present_character(s) && unit_table[std::size_t(s)].roster_id == roster_id) return true;
  return false;
}

// The absent friends and the pool's counts; a friend whose file cannot be
// read is left out and never written.
void count_pool() {
  // The counts are added to what is there, so build_pool_places must have zeroed them first.
  // read_character leaves the friend's record in roster_scratch, where the bag is then read.
  absent_friends.clear();
  for (std::uint8_t id : party_list) {
    if (id == 255 || roster_present(id)) continue;
    if (!read_character(id)) continue;
    absent_friends.push_back(id);
    for (std::int16_t kind : roster_scratch.inventory)
      if (kind != 0 && has_pool_place(kind)) ++pool[std::size_t(kind)].count;
  }
}

void show_pool_picture(int kind) {
  if (!has_pool_place(kind)) return;
  const pool_place& p = pool[std::size_t(kind)];
  set_control_x(item_exchange_window, first_pool_id + kind, p.x);
  set_control_y(item_exchange_window, first_pool_id + kind, p.y);
  if (p.count >= 1) show_control(item_exchange_window, first_pool_id + kind, 0x1);
  else hide_control(item_exchange_window, first_pool_id + kind, 0x21);
}

void show_entry(int e) {
  const bag_entry& b = entries[std::size_t(e)];
  // The slot must already hold its new item, as the picture is chosen from it.
  const int kind = slot_of(e);
  set_control_x(item_exchange_window, e, b.x);
  set_control_y(item_exchange_window, e, b.y);
  if (exchange_valid_item(kind)) {
    set_control_colour(item_exchange_window, e, kind);
    show_control(item_exchange_window, e, 0x1);
  } else {
    hide_control(item_exchange_window, e, 0x21);
  }
}

// A drag that ends without a move: the item back where it came from.
void put_back() {
  // The pool's count or the bag slot was reduced when the drag began, so it is given back here. A
  // source of 112 means kind 12. With no drag under way nothing but the reset happens.
  if (drag_source >= first_pool_id) {
    const int kind = drag_source - first_pool_id;
    if (has_pool_place(kind)) ++pool[std::size_t(kind)].count;
    show_pool_picture(kind);
  } else if (entry_valid(drag_source)) {
    slot_of(drag_source) = std::int16_t(dragged_item);
    show_entry(drag_source);
  }
  drag_source = -1;
}

// Roster files of the absent friends, through the scratch record.
template <typename Change>
bool change_a_friend(Change change) {
  // Loads one friend after another and offers the bag slots to change in order. The first slot it
  // accepts ends the search: that friend's record is written and the outcome returned, so a failed
  // write does not move on to the next friend. False also means that no slot was accepted.
  for (int id : absent_friends) {
    if (!read_character(id)) continue;
    unit_record& f = roster_scratch;
    for (std::int16_t& slot : f.inventory) {
      if (!change(slot)) continue;
      return write_character(f, id) != 0;
    }
  }
  return false;
}

void drop_on_entry(int e) {
  const bool own = drag_source == e;
  // The drag's own slot was emptied when the drag began and would pass as free, so it is tested
  // apart.
  if (!entry_valid(e) || own || slot_of(e) != 0 || !exchange_valid_item(dragged_item)) {
    put_back();
    return;
  }
  if (drag_source >= first_pool_id) {
    // The friend's file must give up the item before the bag gets it; otherwise a failed write
    // would leave the item in both.
    if (!borrow_from_pool()) {
      put_back();
      return;
    }
    slot_of(e) = std::int16_t(dragged_item);
    show_pool_picture(drag_source - first_pool_id);
  } else {
    slot_of(e) = std::int16_t(dragged_item);
    hide_control(item_exchange_window, drag_source, 0x21);
  }
  show_entry(e);
  drag_source = -1;
}

void drop_on_pool() {
  if (drag_source >= first_pool_id) {
    put_back();
    return;
  }
  // Only kinds the pool has a place for; and some friend must take it.
  if (!has_pool_place(dragged_item) || !lend_to_pool()) {
    put_back();
    return;
  }
  hide_control(item_exchange_window, drag_source, 0x21);
  ++pool[std::size_t(dragged_item)].count;
  show_pool_picture(dragged_item);
  drag_source = -1;
}

void name_of(int kind) {
  if (!exchange_valid_item(kind)) return;
  char name[21] = {};
  for (std::size_t i = 0; i < 20 && item_names[std::size_t(kind)][i] != 0; ++i)
    name[i] = item_names[std::size_t(kind)][i];
  draw_string_cleared(item_exchange_window, name, 311, 300, 160, 0, 1);
}

}  // namespace

int pool_count(int kind) { return has_pool_place(kind) ? pool[std::size_t(kind)].count : 0; }

int exchange_row_of(int unit) {
  // The entries of a row share one unit, so the first is enough. The test of unit keeps -1 from
  // matching an empty row.
  for (std::size_t e = 0; e < entries.size(); e += inventory_slots)
    if (entries[e].unit == unit && unit >= 0) return int(e / inventory_slots);
  return -1;
}

bool lend_to_pool() {
  const int kind = dragged_item;
  return change_a_friend([kind](std::int16_t& slot) {
    if (slot != 0) return false;
    slot = std::int16_t(kind);
    return true;
  });
}

bool borrow_from_pool() {
  const int kind = dragged_item;
  return change_a_friend([kind](std::int16_t& slot) {
    if (slot != kind) return false;
    slot = 0;
    return true;
  });
}

void open_item_exchange() {
  note_call("open_item_exchange");
  if (window_exists(item_exchange_window) || !floating_windows_can_open()) return;
  if (!create_floating_window(item_exchange_window, string_resource(20666), window_position_x(item_exchange_window),
                              window_position_y(item_exchange_window), exchange_window_w, exchange_window_h, 0,
                              draw_item_exchange, item_exchange_command, exchange_no_keys, nullptr,
                              exchange_no_post_draw, nullptr, plat::STYLE_BORDER))
    return;
  centre_with_arrow(item_exchange_window);
  drag_source = -1;
  // Entries and places come first, as the controls are made from them; count_pool needs the places
  // too.
  build_entries();
  build_pool_places();
  create_text_button(exchange_ok_id, 7, 7, 0, string_resource(20149), 'o', 0, 0x40000001);
  for (int e = 0; e < int(entries.size()); ++e) {
    if (!entry_valid(e)) continue;
    const bag_entry& b = entries[std::size_t(e)];
    const int kind = slot_of(e);
    // An empty slot gets a picture as well, hidden further down, so that show_entry has one to
    // bring up when an item is dropped there.
    create_slider_2d(e, b.x, b.y, 25, 25, item_pictures.data(), exchange_valid_item(kind) ? kind : 0, 0x80000, 0, 0,
                     544, 394);
    create_drop_target(exchange_first_target_id + e, 1116, b.x, b.y, 25, 25, 9999, 0);
  }
  create_drop_target(pool_id, 1116, 300, 69, 200, 200, 9999, 0);
  for (int k = 0; k < shop_stock_kinds; ++k) {
    if (!pool[std::size_t(k)].exists) continue;
    const pool_place& p = pool[std::size_t(k)];
    create_slider_2d(first_pool_id + k, p.x, p.y, 25, 25, item_pictures.data(), k, 0x80000, 0, 0, 544, 394);
  }
  count_pool();
  for (int e = 0; e < int(entries.size()); ++e)
    if (entry_valid(e) && !exchange_valid_item(slot_of(e))) hide_control(item_exchange_window, e, 0);
  for (int k = 0; k < shop_stock_kinds; ++k)
    if (pool[std::size_t(k)].exists && pool[std::size_t(k)].count < 1)
      hide_control(item_exchange_window, first_pool_id + k, 0);
  disable_other_windows(item_exchange_window);
  redraw_floating_window(item_exchange_window, 0);
}

void draw_item_exchange() {
  if (load_pcx_picture(item_exchange_window, ".\\pcx\\pass_obj.pcx", 0, 0, PCX_NO_PRESENT) != 0)
    draw_window_caption(item_exchange_window);
  for (std::size_t e = 0; e < entries.size(); e += inventory_slots) {
    if (entries[e].unit < 0) continue;
    draw_half_portrait(item_exchange_window, unit_table[std::size_t(entries[e].unit)].roster_id, 30,
                       25 + 41 * int(e / inventory_slots));
  }
  draw_string_centred(item_exchange_window, string_resource(20667), 400, 43, 0, 0);
  save_surface(item_exchange_window);
}

void item_exchange_command(int, int user_id, int event) {
  if (event == int(CLOSE_REQUEST_MESSAGE) || (user_id == exchange_ok_id && event == 2)) {
    close_floating_window(item_exchange_window, 1);
    return;
  }
  if (event == int(WINDOW_CLOSING_MESSAGE)) {
    // A drag cut short by the closing leaves the item where it was.
    if (drag_source >= 0) put_back();
    // The shop's buttons are drawn with its contents once they are live again.
    enable_other_windows(item_exchange_window);
    draw_shop_contents(1);
    return;
  }
  const bool bag_picture = user_id >= 0 && user_id < int(entries.size());
  const bool pool_picture = user_id >= first_pool_id && user_id < first_pool_id + shop_stock_kinds;
  if (bag_picture || pool_picture) {
    // A pool picture's kind is in its id: 135 is kind 35. A bag picture's kind is looked up in the
    // slot, and is 0 for an entry without a unit.
    const int kind = bag_picture ? (entry_valid(user_id) ? int(slot_of(user_id)) : 0) : user_id - first_pool_id;
    if (event == 0x80000) {
      // During a drag the source slot is already empty, so the name comes from dragged_item.
      name_of(drag_source == user_id ? dragged_item : kind);
    } else if (event == 3) {
      if (bag_picture) {
        if (!entry_valid(user_id) || !exchange_valid_item(kind)) return;
        dragged_item = kind;
        // From here the item is held only in dragged_item; whichever way the drag ends must store
        // it again.
        slot_of(user_id) = 0;
      } else {
        if (!has_pool_place(kind) || pool[std::size_t(kind)].count < 1) return;
        dragged_item = kind;
        --pool[std::size_t(kind)].count;
      }
      drag_source = user_id;
    } else if (event == 2 && drag_source == user_id) {
      // After a successful drop drag_source is -1, so this cannot bring back an item that has
      // moved.
      put_back();
    }
    return;
  }
  if (event != 1 || drag_source < 0 || dropped_control_id != drag_source) return;
  if (user_id == pool_id) drop_on_pool();
  else if (user_id >= exchange_first_target_id && user_id < exchange_first_target_id + int(entries.size()))
    drop_on_entry(user_id - exchange_first_target_id);
}
