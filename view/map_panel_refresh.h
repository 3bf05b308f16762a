// Bringing the map panel's image up to date.
#pragma once

// mode 0 from the scroll step and the panel's own handlers, 1 from the
// renderer. The panel is not built yet: nothing is drawn.
void refresh_map_panel(int mode);
