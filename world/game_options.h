// The player's options that the settings file stores, at their defaults
// until the file is read into them.
#pragma once
#include <cstdint>

extern std::uint8_t effects_enabled;    // sound effects
extern std::uint8_t health_bar_option;  // health bars on every unit, not only on the hurt
extern std::uint8_t smoke_enabled;      // "Animations": animated terrain and smoke
extern std::uint8_t night_lighting_option;
extern std::uint8_t fog_of_war_mode;       // 0 full, 1 none, 2 partial
extern std::uint8_t selection_box_option;  // selection squares drawn round units
