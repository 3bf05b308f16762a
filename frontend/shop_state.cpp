#include "frontend/shop_state.h"

std::array<shop_stock_record, shop_stock_kinds> shop_stock_entry{};
std::array<std::array<std::uint8_t, shop_layout_record_size>, shop_stock_kinds> shop_item_layout{};
std::int32_t shop_character = 0;

void reset_shop_state() {}
