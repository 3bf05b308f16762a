#include "ui/talking_head.h"

#include "app/call_log.h"

void start_talking_head() { note_call("start_talking_head"); }
// Nothing plays a talking head yet, so there is nothing to stop.
void stop_talking_head() {}
