// The animation of overlay marks (craters, fire) on the map.
#pragma once
#include <cstdint>

// Set to 1 by whoever starts a burning or crater animation and by loading a
// saved game; the renderer clears it when no overlay cell is left.
extern std::int32_t overlay_animation_active;
