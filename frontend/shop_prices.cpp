// The shop's price and stock table and the recruit prices.
#include <array>

#include "frontend/shop_trade.h"
#include "net/network.h"
#include "world/level_state.h"

namespace {

// The fields are bytes, so a price or a starting count can be at most 255.
struct price_row {
  std::uint8_t kind, buy, sell, single_stock, network_stock;
};

// Kinds 5, 42 and 44 to 56 have no row: the shop neither sells nor buys them.
constexpr std::array<price_row, 46> price_rows = {{
    {1, 5, 4, 0, 0},      {2, 25, 20, 0, 0},    {3, 2, 1, 0, 0},      {4, 2, 1, 1, 100},    {6, 5, 4, 1, 100},
    {7, 3, 1, 0, 0},      {8, 4, 3, 1, 100},    {9, 20, 18, 1, 0},    {10, 30, 25, 1, 0},   {11, 5, 4, 0, 0},
    {12, 5, 3, 0, 0},     {13, 4, 2, 1, 100},   {14, 2, 1, 1, 100},   {15, 15, 12, 1, 100}, {16, 5, 4, 1, 100},
    {17, 5, 3, 1, 100},   {18, 1, 1, 0, 0},     {19, 3, 2, 1, 100},   {20, 1, 1, 0, 0},     {21, 16, 13, 1, 100},
    {22, 6, 5, 0, 0},     {23, 2, 1, 1, 100},   {24, 10, 8, 1, 100},  {25, 10, 9, 1, 100},  {26, 3, 2, 1, 100},
    {27, 32, 12, 1, 100}, {28, 16, 10, 1, 100}, {29, 12, 10, 1, 100}, {30, 14, 8, 1, 100},  {31, 7, 5, 1, 100},
    {32, 5, 3, 1, 100},   {33, 3, 2, 1, 100},   {34, 7, 5, 1, 100},   {35, 2, 1, 1, 100},   {36, 10, 7, 1, 100},
    {37, 3, 1, 1, 100},   {38, 12, 9, 1, 100},  {39, 15, 10, 1, 100}, {40, 5, 4, 1, 100},   {41, 25, 21, 0, 0},
    {43, 12, 8, 1, 100},  {57, 14, 11, 1, 100}, {58, 16, 13, 1, 100}, {59, 11, 8, 1, 100},  {60, 20, 16, 1, 100},
    {61, 10, 8, 1, 100},
}};

// The kinds have gaps, so a row is found by its kind and not by its index; kind 6 is the fifth
// row. The pointer leads into the constant table and is null for a kind without a row.
const price_row* row_of(int kind) {
  for (const price_row& r : price_rows) {
    if (r.kind == kind) return &r;
  }
  return nullptr;
}

}  // namespace

// No row holds a zero price, so 0 here means that the kind has none.
int item_buy_price(int kind) {
  const price_row* r = row_of(kind);
  return r ? r->buy : 0;
}

int item_sell_price(int kind) {
  const price_row* r = row_of(kind);
  return r ? r->sell : 0;
}

bool item_has_price(int kind) { return row_of(kind) != nullptr; }

// The two stocks differ by kind: 4 starts with 1 alone and 100 in a network game, while 9 starts
// with 1 alone and 0 in a network game.
int shop_start_count(int kind, int network) {
  const price_row* r = row_of(kind);
  if (!r) return 0;
  return network ? r->network_stock : r->single_stock;
}

// In a network game slots 0 and 1 use the first row and higher slots the second; otherwise
// local_side decides and player_slot is ignored. Index 3 in a network game costs 5 for slot 1 and
// 1 for slot 2.
int unit_price(int index, int player_slot) {
  static constexpr std::array<std::array<std::uint8_t, 7>, 2> prices = {{
      {2, 3, 12, 5, 10, 6, 8},
      {2, 3, 12, 1, 10, 3, 3},
  }};
  if (index < 0 || index > 6) return 0;
  const int side = network_mode != 0 ? (player_slot >= 2 ? 1 : 0) : (local_side() != 0 ? 1 : 0);
  return prices[std::size_t(side)][std::size_t(index)];
}
