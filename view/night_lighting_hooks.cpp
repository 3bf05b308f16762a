#include "view/night_lighting_hooks.h"

// The activation hooks do nothing by design; the mask waits for the renderer.
void light_module_activate() {}
void light_module_deactivate() {}
void light_module_shutdown() {}
void load_light_mask(int, int) {}
