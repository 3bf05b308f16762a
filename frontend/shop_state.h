// The shop's state as level start resets it and the map view reads it, and
// the trade under way.
#pragma once
#include <array>
#include <cstdint>

// One entry per item kind sold in the shop.
struct shop_stock_record {
  std::int16_t count;
  std::uint8_t not_sold;  // 1: a flagged object of this kind is drawn as its item picture
  std::uint8_t spare;
};
static_assert(sizeof(shop_stock_record) == 4);
constexpr int shop_stock_kinds = 62;
extern std::array<shop_stock_record, shop_stock_kinds> shop_stock_entry;
// The shop's item layout: 62 records of 12 bytes, saved whole with the game
// and the fort. Bytes: 0 the kind shown (0 none), 2 the shown count, 4 x,
// 6 y, 8 width, 10 height (16-bit little-endian).
constexpr int shop_layout_record_size = 12;
extern std::array<std::array<std::uint8_t, shop_layout_record_size>, shop_stock_kinds> shop_item_layout;

// The unit a pending question is about: the unit ordered upon for the
// confirmation of an attack, the seller or buyer in the shop.
extern std::int32_t shop_character;
// The kind, the price and the bag slot (-1: the first holding the kind) of
// the trade under way.
extern std::int16_t shop_selected_kind;
extern std::int32_t shop_price;
extern std::int8_t shop_sell_slot;

// Stock counts and not-sold flags as a fresh campaign (or network set-up)
// starts them.
void init_shop_stock();
// The not-sold flags again; the counts stay (they live with the campaign).
void reset_shop_state();
// The supplier's delivery: 0 or 1 more of each restocked kind.
void restock_shop();
// 1 when the unit stands in the own side's home area of the fort map.
int in_home_area(int unit);

// A kind that indexes the stock and layout tables (1 to 61).
bool shop_kind(int kind);
// Adds to a stock count, held within the 16-bit range.
void add_to_count(std::int16_t& count, int delta);
// The layout entry's fields.
int layout_field(int kind, int offset);
void set_layout_field(int kind, int offset, int value);
