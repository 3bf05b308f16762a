/*
 * Each routine only notes its call, and in_home_area answers false.
 */
#include "frontend/shop_stock.h"

#include "app/call_log.h"

void init_shop_stock() { note_call("init_shop_stock"); }
void restock_shop() { note_call("restock_shop"); }
bool in_home_area(int unit) {
  note_call("in_home_area", unit);
  return false;
}
