#include "ui/map_panel.h"

#include "app/call_log.h"
#include "net/network.h"
#include "net/whole_map_option.h"

std::uint8_t scrolling_map_option = 1;

bool scrolling_map_in_use() { return scrolling_map_option != 0 && !(net_whole_map_option != 0 && network_mode != 0); }

// Nothing is copied until the panels exist.
void update_minimap_window() {}
void blit_scrolled_minimap() { note_call("blit_scrolled_minimap"); }
void save_minimap_area() {}
