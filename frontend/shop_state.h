// The shop's state: its stock and item layout (saved with the game and the
// fort), reset at level start.
#pragma once
#include <array>
#include <cstdint>

// One entry per item kind 0 to 61: the count in stock, and the not-sold flag
// that makes a ground item of that kind a flagged object at level load.
struct shop_stock_entry {
  std::int16_t count = 0;
  std::uint8_t not_sold = 0;
  std::uint8_t spare = 0;
};
constexpr int shop_entries = 62;
constexpr int shop_layout_record_size = 12;
extern std::array<shop_stock_entry, shop_entries> shop_stock;
// The shop's item layout: 62 records of 12 bytes, kept whole.
extern std::array<std::array<std::uint8_t, shop_layout_record_size>, shop_entries> shop_item_layout;

void reset_shop_state();
