// The shop's trades as the game screen's menus and the message window call
// them. Until the shop is built the trades only note their calls and every
// item costs nothing; the recruit prices are whole.
#include <array>

#include "app/call_log.h"
#include "frontend/shop_trade.h"
#include "net/network.h"
#include "world/level_state.h"

std::int8_t shop_price = 0;
std::int16_t shop_item = 0;

int item_buy_price(int) { return 0; }
void request_buy_item(int unit, int kind) { note_call("request_buy_item", unit * 100 + kind); }
void request_sell_item(int unit, int kind, int) { note_call("request_sell_item", unit * 100 + kind); }

// A trade another machine made (local 0) is noted apart: it announces nothing.
int buy_item(int unit, int, int kind, int local) {
  note_call(local != 0 ? "buy_item" : "buy_item unannounced", unit * 100 + kind);
  return 1;
}

std::int32_t shop_sell_slot = 0;

void sell_item(int unit, int, int kind, int local) {
  note_call(local != 0 ? "sell_item" : "sell_item unannounced", unit * 100 + kind);
}

int unit_price(int index, int player_slot) {
  static constexpr std::array<std::array<std::uint8_t, 7>, 2> prices = {{
      {2, 3, 12, 5, 10, 6, 8},
      {2, 3, 12, 1, 10, 3, 3},
  }};
  if (index < 0 || index > 6) return 0;
  const int side = network_mode != 0 ? (player_slot >= 2 ? 1 : 0) : (local_side() != 0 ? 1 : 0);
  return prices[std::size_t(side)][std::size_t(index)];
}
