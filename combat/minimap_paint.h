// The map panel's fog and unit dots in each program's pixel format: the
// pass that decides what each cell shows is shared (combat/sight_fog.cpp);
// the colours and the writes are the program's.
#pragma once
#include <cstddef>
#include <cstdint>

// Stands for the fog's colour in set_panel_pixel.
constexpr int panel_fog = -2;

// Window 2's front surface, width x height pixels, found once for the
// pixels that follow; false when it has none.
bool panel_surface(int* width, int* height);
// Pixel (x, y) of the surface panel_surface found last takes the dot
// colour `colour` (a palette index) or panel_fog; outside it, nothing.
void set_panel_pixel(int x, int y, int colour);
// The dot colour of the present unit in `slot` by its side, outside a
// network game (a palette index), -1 for none.
int side_dot_colour(int slot);
