// Hooks of the night-lighting module (the high-colour program only).
#pragma once

void light_module_activate();
void light_module_deactivate();
void light_module_shutdown();
void load_light_mask(int cols, int rows);
