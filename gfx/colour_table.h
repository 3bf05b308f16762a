// The 5-5-5 colour of each palette index that art is stored in. Index 0 is
// transparent in every blitter; entries 10 to 245 come from the last picture
// loaded with its palette, the others stay black.
#pragma once
#include <array>
#include <cstdint>

extern std::array<std::uint16_t, 256> colour_table;
