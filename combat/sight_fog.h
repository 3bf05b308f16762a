// The fog of war. Each cell's visibility byte is 0 unexplored or a fog
// frame 1 to 70 (70 clear), plus 71 while the cell waits for a redraw; the
// passes here give each cell the frame that fits what is seen round it.
#pragma once
#include <cstdint>

// The frame of a cell not seen now, by its unexplored neighbours (never
// under the fog option "none"); true when the stored frame changed (a
// redraw mark is dropped). Column and row are not read: neighbours come
// from the cell, and one off the map counts as explored.
bool fog_edge_mask(int column, int row, std::int32_t cell);
// The frame of a seen cell, by its unseen and unexplored neighbours; true
// when it changed (a redraw mark is kept).
bool fog_edge_mask_view(int column, int row, std::int32_t cell);
// The pass over the view and 5 cells round it: changed cells inside the
// view are marked for redraw.
void mark_fog_edges_in_view();
// The pass over the whole map but its outer ring; with paint set it also
// paints the map panel's fog and unit dots.
void draw_fog_edges(int paint);
// The unit dots of the map panel without fog.
void draw_minimap_units();
// Every cell in sight and clear, every unit in play shown (tests use it).
void reveal_whole_map();
// A fresh start's fog by the option: 0 keeps the level's unexplored map,
// 1 ("none") makes it clear, 2 ("partial") explored under full fog.
void fill_fog_for_option();
