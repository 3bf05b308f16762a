// Fog of war as the renderer asks for it. Until sight exists every cell is
// seen and in sight, so no fog value changes and these do nothing.
#pragma once
#include <cstdint>

void mark_fog_edges_in_view();  // recompute the changed fog values round the view, mark their cells
void draw_fog_edges(int flag);  // the same over the whole map (flag 1 also paints the map panel)
void fog_edge_mask(int column, int row, std::int32_t cell);
void fog_edge_mask_view(int column, int row, std::int32_t cell);
void draw_minimap_units();      // the unit dots of the map panel
// Until sight exists the whole map is seen and in sight: fog level 70 and a
// sight owner on every cell, and every unit in play shown. The start of
// play calls it.
void reveal_whole_map();
// Reveals the unit's sight sector at once, without reactions. Until sight
// exists, notes the call.
void reveal_around_unit(int unit);
