#include "combat/unit_orders.h"

#include "app/call_log.h"

std::uint8_t order_action = 0;

void order_unit(int unit) { note_call("order_unit", unit); }
