// The 256-colour program's grey goes through remap_table; until it is
// painted the pause leaves the 8-bit pixels as they are.
#if KSN_PALETTE8
#include "app/call_log.h"
#include "ui/pause_view.h"

void grey_back_buffer_pixels() { note_call("grey_back_buffer_pixels"); }
void grey_window_pixels(int window) { note_call("grey_window_pixels", window); }
#endif
