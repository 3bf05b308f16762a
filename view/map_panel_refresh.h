// Bringing the map panel's image up to date.
#pragma once

// Restores the panel's clean picture (or saves the visible part of a large
// map), paints the fog or the unit dots and presents it; mode 0 from the
// scroll step and the panel's own handlers, 1 from the renderer.
void refresh_map_panel(int mode);
