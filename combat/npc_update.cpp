#include "combat/npc_update.h"

#include "app/call_log.h"

void update_npcs() { note_call("update_npcs"); }
void update_merchant_button() { note_call("update_merchant_button"); }
bool drop_item_near_unit(int unit, int item) {
  note_call("drop_item_near_unit", unit);
  return item >= 1 && item <= 69;
}
