#include "ui/help_hotspots.h"

#include "app/call_log.h"
#include "gfx/text.h"

void clear_help_hotspots() {
  help_hotspots.fill(help_hotspot{});
  help_hotspot_next = 0;
}

bool hit_test_help_hotspots(int x, int y) {
  for (const help_hotspot& h : help_hotspots) {
    if (h.x1 <= h.x0) continue;  // an empty spot
    if (x >= h.x0 && x < h.x1 && y >= h.y && y < h.y1) return true;
  }
  return false;
}

void show_hotspot_help(int flag) { note_call("show_hotspot_help", flag); }
