// The whole-map choice of the multiplayer setup: set in a network game, the
// map panel shows the whole map as an ordinary window.
#pragma once
#include <cstdint>

extern std::int32_t net_whole_map_option;
