#include "frontend/campaign_panels.h"

#include "app/call_log.h"

void open_mission_choice() { note_call("open_mission_choice"); }
void open_name_panel() { note_call("open_name_panel"); }
