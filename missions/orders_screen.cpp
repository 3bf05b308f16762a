#include "missions/orders_screen.h"

#include "app/call_log.h"

void open_orders_screen(int surface, int flag) { note_call("open_orders_screen", surface); }
