#include "ui/zoom_change.h"

#include "app/call_log.h"

// Until the game screen's zoom change is built, the call is only noted.
void apply_zoom_change() { note_call("apply_zoom_change"); }
