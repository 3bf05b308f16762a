#include "ui/gravestone_window.h"

#include "app/call_log.h"

void open_gravestone_window(int unit) { note_call("open_gravestone_window", unit); }
