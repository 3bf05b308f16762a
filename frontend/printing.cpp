#include "frontend/printing.h"

#include "app/call_log.h"

void print_panel(int surface) { note_call("print_panel", surface); }
