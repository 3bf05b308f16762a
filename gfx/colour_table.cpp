/*
 * Holds the shared palette lookup, zero-filled so every entry starts black.
 */
#include "gfx/colour_table.h"

std::array<std::uint16_t, 256> colour_table{};
