/*
 * Passes its own name to note_call and draws nothing itself.
 */
#include "app/call_log.h"
#include "ui/map_panel.h"

void draw_map_view_rectangle() { note_call("draw_map_view_rectangle"); }
