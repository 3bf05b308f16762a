/*
 * Holds the flag that lets the renderer advance burning ground; 0 skips that pass.
 */
#include "view/overlay_animation.h"

std::int32_t overlay_animation_active = 0;
