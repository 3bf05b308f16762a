#include "frontend/shop_state.h"

void reset_shop_state() {}
