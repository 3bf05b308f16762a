#include "view/night_lighting_hooks.h"

// The activation hooks do nothing by design.
void light_module_activate() {}
void light_module_deactivate() {}
void light_module_shutdown() {}
void load_light_mask(int, int) {}
void draw_night_lighting() {}
void clear_light_map() {}
