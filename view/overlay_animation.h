// The animation of overlay marks (craters, fire) on the map.
#pragma once
#include <cstdint>

extern std::uint8_t overlay_animation_active;
