#include "view/night_lighting_hooks.h"

// The module holds nothing that must be locked or released: the hooks do
// nothing by design.
void light_module_activate() {}
void light_module_deactivate() {}
void light_module_shutdown() {}
