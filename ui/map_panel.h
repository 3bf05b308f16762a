// The map panel (floating window 2) as the view refreshes it.
#pragma once

// The visible part of a large map's mini-map: saved, and copied into the
// panel. The panel does not open until the in-game interface exists.
void save_minimap_area();
void blit_scrolled_minimap();
