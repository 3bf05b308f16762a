#include "view/overlay_animation.h"

std::uint8_t overlay_animation_active = 0;
