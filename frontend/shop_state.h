// The shop's state as level start resets it.
#pragma once

void reset_shop_state();
