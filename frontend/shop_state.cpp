#include "frontend/shop_state.h"

std::array<shop_stock_record, shop_stock_kinds> shop_stock_entry{};

void reset_shop_state() {}
