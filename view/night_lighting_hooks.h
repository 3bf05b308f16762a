// Hooks of the night-lighting module (the high-colour program only), called
// on activation, deactivation and shutdown; the lighting itself is in
// view/night_lighting.h.
#pragma once
#include "view/night_lighting.h"

void light_module_activate();
void light_module_deactivate();
void light_module_shutdown();
