// Hooks of the night-lighting module (the high-colour program only).
#pragma once

void light_module_activate();
void light_module_deactivate();
void light_module_shutdown();
void load_light_mask(int cols, int rows);
// The lights of the frame: put back last frame's lit cells, tint the new
// ones. Until night lighting is built nothing is lit.
void draw_night_lighting();
// The full redraw forgets last frame's lit cells.
void clear_light_map();
