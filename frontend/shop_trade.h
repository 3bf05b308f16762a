// The trade or order a question of the message window is about: for the
// shop the character who trades, for an order's confirmation the unit that
// was ordered upon, for an allied player's unit its owner's slot. A unit
// slot runs to 149: the byte is unsigned.
#pragma once
#include <cstdint>

extern std::uint8_t shop_character;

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
