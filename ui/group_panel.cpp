#include "ui/group_panel.h"

#include <string>

#include "app/call_log.h"

std::int32_t followed_unit = -1;

void draw_member_activity(int unit) { note_call("draw_member_activity", unit); }
void draw_group_panel_frames() { note_call("draw_group_panel_frames"); }
void draw_member_health(int unit) { note_call("draw_member_health", unit); }
void draw_member_reload(int unit, int percent) {
  note_call("draw_member_reload(" + std::to_string(unit) + "," + std::to_string(percent) + ")");
}
