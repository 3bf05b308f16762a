#include "ui/parley_window.h"

#include "app/call_log.h"

void open_parley_window(int own_unit, int, int) { note_call("open_parley_window", own_unit); }
