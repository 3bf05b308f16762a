#include "sound/tile_ground_types.h"

#include <array>

#include "world/tile_attributes.h"

namespace {

struct ground_range {
  int first, last;
  std::uint8_t bit;
};

// The first range that holds a code gives its ground; 872 to 875 have none.
constexpr std::array<ground_range, 9> ground_ranges{{
    {872, 875, 0},
    {80, 148, 0x4},      // mud
    {1082, 1149, 0x10},  // no footsteps
    {669, 722, 0x40},    // wood
    {754, 756, 0x40},
    {411, 426, 0x40},
    {728, 737, 0x20},   // stone
    {1469, 1508, 0x8},  // sand
    {428, 662, 0x80},   // bush
}};

}  // namespace

void init_tile_ground_types() {
  for (int code = 0; code < tile_code_count; ++code) {
    std::uint8_t& a = tile_ground_types[std::size_t(code)];
    a &= 0x1;
    if (a != 0) continue;  // a blocked tile has no ground
    for (const ground_range& r : ground_ranges) {
      if (code < r.first || code > r.last) continue;
      a = r.bit;
      break;
    }
  }
}
