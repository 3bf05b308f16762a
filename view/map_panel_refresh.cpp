#include "view/map_panel_refresh.h"

void refresh_map_panel(int) {}
