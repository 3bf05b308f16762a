#include "ui/selection_markers.h"

#include "app/call_log.h"

std::uint8_t range_display = 0;
std::uint8_t follow_markers_display = 0;

void draw_selection_ellipses() {}
void draw_follow_markers() {}

int tick_selection_markers() {
  note_call("tick_selection_markers");
  return 0;
}
