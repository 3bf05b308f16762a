/*
 * Defines the option bytes; all start at 1 except the fog mode.
 */
#include "world/game_options.h"

std::uint8_t effects_enabled = 1;
std::uint8_t health_bar_option = 1;
std::uint8_t smoke_enabled = 1;
std::uint8_t night_lighting_option = 1;
std::uint8_t fog_of_war_mode = 0;
std::uint8_t selection_box_option = 1;
