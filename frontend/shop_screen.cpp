#include "frontend/shop_screen.h"

#include "app/call_log.h"

int open_shop() {
  note_call("open_shop");
  return 0;
}

void draw_shop_contents(int) { note_call("draw_shop_contents"); }
