/*
 * Keeps the stock counts, the layout records and the values of the trade under way.
 * init_shop_stock fills counts and flags from the price table, while reset_shop_state renews the
 * flags alone and restock_shop adds to the counts. The layout records are plain bytes, and the two
 * field functions fix their byte order for the shop screen and the trade rules.
 */
#include "frontend/shop_state.h"

#include <limits>

#include "frontend/shop_trade.h"
#include "net/network.h"
#include "world/level_state.h"
#include "world/random.h"
#include "world/unit_table.h"

std::array<shop_stock_record, shop_stock_kinds> shop_stock_entry{};
std::array<std::array<std::uint8_t, shop_layout_record_size>, shop_stock_kinds> shop_item_layout{};
std::int32_t shop_character = 0;
std::int16_t shop_selected_kind = 0;
std::int32_t shop_price = 0;
std::int8_t shop_sell_slot = -1;

namespace {

std::uint8_t not_sold_flag(int kind) { return kind == 22 || kind == 42 || (kind >= 44 && kind <= 56) ? 1 : 0; }

}  // namespace

bool shop_kind(int kind) { return kind >= 1 && kind < shop_stock_kinds; }

// The sum is made as an int and then clamped, so 32767 plus 1 stays 32767 and does not wrap to a
// negative count.
void add_to_count(std::int16_t& count, int delta) {
  const int v = int(count) + delta;
  constexpr int lo = std::numeric_limits<std::int16_t>::min();
  constexpr int hi = std::numeric_limits<std::int16_t>::max();
  count = std::int16_t(v < lo ? lo : v > hi ? hi : v);
}

// Kind 0 is accepted besides the shop's kinds; any other gives 0. Offset 0 is a single byte and
// the rest are signed pairs, low byte first: 0x2C, 0x01 reads as 300. The offset itself is not
// checked.
int layout_field(int kind, int offset) {
  if (!shop_kind(kind) && kind != 0) return 0;
  const auto& r = shop_item_layout[std::size_t(kind)];
  if (offset == 0) return r[0];
  return std::int16_t(std::uint16_t(r[std::size_t(offset)] | (r[std::size_t(offset) + 1] << 8)));
}

void set_layout_field(int kind, int offset, int value) {
  if (!shop_kind(kind) && kind != 0) return;
  auto& r = shop_item_layout[std::size_t(kind)];
  if (offset == 0) {
    r[0] = std::uint8_t(value);
    return;
  }
  r[std::size_t(offset)] = std::uint8_t(value & 0xff);
  r[std::size_t(offset) + 1] = std::uint8_t((value >> 8) & 0xff);
}

void init_shop_stock() {
  const int network = network_mode != 0 ? 1 : 0;
  // Entry 0 stands for no kind and is left alone.
  for (int kind = 1; kind < shop_stock_kinds; ++kind) {
    shop_stock_entry[std::size_t(kind)].count = std::int16_t(shop_start_count(kind, network));
    shop_stock_entry[std::size_t(kind)].not_sold = not_sold_flag(kind);
  }
}

void reset_shop_state() {
  for (int kind = 1; kind < shop_stock_kinds; ++kind)
    shop_stock_entry[std::size_t(kind)].not_sold = not_sold_flag(kind);
}

void restock_shop() {
  // The delivery draws its random numbers in this order of kinds.
  static constexpr std::array<std::uint8_t, 37> order = {4,  6,  9,  10, 11, 12, 13, 14, 15, 16, 17, 19, 23,
                                                         24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                                                         37, 38, 39, 40, 43, 57, 58, 59, 21, 60, 61};
  for (std::uint8_t kind : order) add_to_count(shop_stock_entry[kind].count, random_below(2));
}

int in_home_area(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  const unit_record& u = unit_table[std::size_t(unit)];
  // Positions are divided by 25 to give map cells, and the bounds are inclusive: for side 0, x
  // from 1800 to 2224 falls in cells 72 to 88.
  const int x = u.x / 25;
  const int y = u.y / 25;
  if (local_side() == 0) return x >= 72 && x <= 88 && y >= 122 && y <= 139 ? 1 : 0;
  return x >= 81 && x <= 96 && y >= 90 && y <= 107 ? 1 : 0;
}
