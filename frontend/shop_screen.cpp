#include "frontend/shop_screen.h"

#include "app/call_log.h"

int open_shop() {
  note_call("open_shop");
  return 0;
}

void open_recruit_screen(int return_mode, int slot) { note_call("open_recruit_screen", return_mode * 10 + slot); }
