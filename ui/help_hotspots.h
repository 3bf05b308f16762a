// The help spots that drawn help words ("^word^") register: emptied by the
// screens that draw them, tested under the pointer. Opening the help of a
// spot is not built yet (the call is only noted).
#pragma once

void clear_help_hotspots();
bool hit_test_help_hotspots(int x, int y);
void show_hotspot_help(int flag);
