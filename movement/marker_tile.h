// Whether the map holds the marker tile 735.
#pragma once
#include <cstdint>

extern std::uint8_t marker_tile_present;
void detect_marker_tile();
