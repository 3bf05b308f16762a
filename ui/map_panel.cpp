#include "ui/map_panel.h"

#include "net/network.h"
#include "net/whole_map_option.h"

std::uint8_t scrolling_map_option = 1;

bool scrolling_map_in_use() { return scrolling_map_option != 0 && !(net_whole_map_option != 0 && network_mode != 0); }

// Nothing is greyed or copied until the panels exist.
void grey_panel(int) {}
void update_minimap_window() {}
void blit_scrolled_minimap() {}
void save_minimap_area() {}
