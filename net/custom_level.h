// A custom level chosen by the master of a network game.
#pragma once
#include <cstdint>

// Set while a custom level from the master is in use: the level file reader
// then refuses to read another.
extern std::uint8_t custom_level_loaded;
