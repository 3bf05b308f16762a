#include "frontend/shop_state.h"

std::array<shop_stock_entry, shop_entries> shop_stock{};
std::array<std::array<std::uint8_t, shop_layout_record_size>, shop_entries> shop_item_layout{};

void reset_shop_state() {}
