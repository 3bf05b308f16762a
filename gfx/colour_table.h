// The 5-5-5 colour of each palette index that art is stored in. Index 0 is
// transparent in every blitter; entries 10 to 245 come from the last picture
// loaded with its palette, the others stay black.
#pragma once
#include <array>
#include <cstdint>

extern std::array<std::uint16_t, 256> colour_table;

// An index's colour, as the drawers' inner loops take it.
struct through_colour_table {
  const std::uint16_t* table = colour_table.data();
  std::uint16_t operator()(std::uint8_t i) const { return table[i]; }
};
