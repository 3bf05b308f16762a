// The map view's renderer. The static layers (ground, items and bodies,
// foreground, roofs, fixed trigger objects) are drawn only by a full redraw,
// into the back and the save buffer at once; each frame puts back from the
// save buffer the marked cells and last frame's boxes, draws what moves and
// presents the changed cells.
#pragma once
#include <cstdint>

// Full redraw. present 0: into the back buffer only; 1: drawn and presented;
// 2: also draws the units while the game is paused. During a game-screen
// tick the request is folded into one redraw at the tick's end.
void redraw_game_view(int present);
// The same redraw made at once, whatever the tick's gate (the route preview
// draws over it within the tick).
void redraw_game_view_now(int present);
// The static layers of the whole view (called by redraw_game_view).
void draw_terrain_layer();
// One frame: mode 0 the per-tick render (marked cells presented one by
// one), mode 1 inside a full redraw (nothing presented).
void render_view(int mode);
// After a one-cell scroll: every visible cell over a fresh ground layer,
// presented at zoom 50 and 100 (the scroll step's redraw at those zooms).
void render_full_view();
// The row or column a one-cell scroll uncovered: 0 the bottom row, 4 the
// left column, 8 the top row, 12 the right column; into the back buffer.
void render_view_strip(int side);
// The fog frame of a cell at view cell (col, row): its fog level, frame 2
// for level 1 where col + row is even.
void draw_fog_frame(std::int64_t cell, int col, int row);
// The shadow pass of a frame: every shown unit's shadow, its flags and cells.
void draw_unit_shadows();
// The frame of one unit as the frame pass would choose it, drawn with its
// foreground (full and strip redraws, the selection-box redraw, movement).
void choose_unit_frame(int unit);

// The map cell shown at view cell (column, row), -1 when the scroll
// position puts it off the map.
std::int64_t view_cell_map(int column, int row);
// Stretches the drawn top-left half or quarter of the back buffer over the
// view at zoom 50 or 100; false when the stretch failed.
bool present_zoomed_view();
// The whole view presented at the zoom; a failed stretch is reported with
// string 20001 when report is set.
void present_game_view(bool report);
