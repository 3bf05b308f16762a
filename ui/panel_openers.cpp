#include "ui/panel_openers.h"

#include "app/call_log.h"

int character_window_unit = 0;

void open_formation_window() { note_call("open_formation_window"); }
