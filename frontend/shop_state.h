// The shop's state as level start resets it and the map view reads it.
#pragma once
#include <array>
#include <cstdint>

void reset_shop_state();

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
// and the fort.
constexpr int shop_layout_record_size = 12;
extern std::array<std::array<std::uint8_t, shop_layout_record_size>, shop_stock_kinds> shop_item_layout;

// The unit a pending question is about: the unit ordered upon for the
// confirmation of an attack, the seller or buyer in the shop.
extern std::int32_t shop_character;
