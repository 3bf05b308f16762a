#include "ui/game_keys.h"

#include "app/call_log.h"
#include "app/main_windows.h"
#include "movement/group_orders.h"
#include "view/view_scrolling.h"

void game_key_command() {
  stop_key_scroll();
  note_call("game_key_command", last_key_code);
  if (last_key_code == 'W') order_group_route();
}
