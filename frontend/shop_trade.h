// The shop's trades (the character who trades is shop_character, in
// frontend/shop_state.h).
#pragma once
#include <cstdint>

// The price and the item of the pending trade question.
extern std::int8_t shop_price;
extern std::int16_t shop_item;

// The shop's prices and trades. Until the shop is built the trades only
// note their calls and every item costs nothing.
int item_buy_price(int kind);  // a signed byte
void request_buy_item(int unit, int kind);
void request_sell_item(int unit, int kind, int slot);
int buy_item(int unit, int price, int kind, int local);
void sell_item(int unit, int price, int kind, int local);
// The bag slot (0 to 7) of the item a sale takes.
extern std::int32_t shop_sell_slot;
// The recruit price of index 0 to 6 for a player slot: in single play by
// the own side, in a network game by the slot (0 and 1 British, 2 and 3
// French). 0 for an index outside 0 to 6.
int unit_price(int index, int player_slot);
