#include "ui/map_panel.h"

void save_minimap_area() {}
void blit_scrolled_minimap() {}
