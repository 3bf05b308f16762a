// The shop's prices and trades. The character who trades and the trade under
// way are in frontend/shop_state.h.
#pragma once
#include <cstdint>

// Buy and sell prices in gold pieces; 0 for a kind the shop has no price for.
int item_buy_price(int kind);
int item_sell_price(int kind);
// 1 when the shop has a price for the kind.
bool item_has_price(int kind);
// The stock a fresh campaign (network: 0) or network set-up (1) starts with.
int shop_start_count(int kind, int network);

// The checks before a trade: they end in the question of the message window
// or in the shopkeeper's refusal.
void request_buy_item(int unit, int kind);
void request_sell_item(int unit, int kind, int slot);
// The trades themselves; announce 1 tells the other machines of a network
// game (and lets the unit speak). 1 when taken in hand, 0 when refused.
int buy_item(int unit, int price, int kind, int announce);
int sell_item(int unit, int price, int kind, int announce);
// The recruit price of index 0 to 6 for a player slot: in single play by
// the own side, in a network game by the slot (0 and 1 British, 2 and 3
// French). 0 for an index outside 0 to 6.
int unit_price(int index, int player_slot);
// The purse that pays for a unit: the own purse in single play, its owner's
// in a network game; null for an owner outside 0 to 3.
std::uint8_t* purse_of_unit(int unit);
