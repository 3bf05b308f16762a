#include "ui/command_menus.h"

#include "app/call_log.h"

int command_menu_mask = 0;

int fill_command_menu(int menu) {
  note_call("fill_command_menu", menu);
  command_menu_mask = 0;
  return 0;
}

void popup_menu_command(int menu, int row, int) { note_call("popup_menu_command", menu * 1000 + row); }
