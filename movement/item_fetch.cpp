/*
 * Notes the request and returns the preset answer; the cell is ignored.
 */
#include "movement/item_fetch.h"

#include "app/call_log.h"

bool item_fetch_answer = false;

bool send_unit_to_pick_up_item(int unit, std::int32_t) {
  note_call("send_unit_to_pick_up_item", unit);
  return item_fetch_answer;
}
