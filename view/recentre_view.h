// Keeping a walking unit of the player's side in view.
#pragma once

// Centres the view on an own unit (side 0) that stands within 2 cells of
// the view's edge (or beyond it), redrawing the view. Other units and
// numbers that are not unit slots change nothing.
void recentre_if_near_edge(int unit);
