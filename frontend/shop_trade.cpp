#include "frontend/shop_trade.h"

std::uint8_t shop_character = 0;
