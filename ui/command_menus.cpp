#include "ui/command_menus.h"

#include "app/call_log.h"
#include "app/control_state.h"
#include "app/main_windows.h"
#include "movement/group_orders.h"
#include "ui/game_screen.h"
#include "view/view_renderer.h"

int command_menu_mask = 0;

int fill_command_menu(int menu) {
  note_call("fill_command_menu", menu);
  command_menu_mask = 0;
  return 0;
}

void popup_menu_command(int menu, int row, int kind) {
  note_call("popup_menu_command", menu);
  if (kind == 1) return;
  if (menu == 1) order_group_row(row);
  game_paused = 0;
  game_running = 1;
  release_control(100, 216, 0x11);
  update_toolbar_buttons(0, 0x21);
  redraw_game_view(1);
}
