/*
 * Clears the orders mask, releases button 216 and reports that nothing is offered.
 */
#include "world/adjacent_pickups.h"

#include "app/call_log.h"
#include "app/control_state.h"

int orders_menu_mask = 0;

int scan_adjacent_pickups() {
  note_call("scan_adjacent_pickups");
  orders_menu_mask = 0;
  release_control(100, 216, 0x11);
  return 0;
}
