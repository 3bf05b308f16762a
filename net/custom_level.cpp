#include "net/custom_level.h"

std::uint8_t custom_level_loaded = 0;
