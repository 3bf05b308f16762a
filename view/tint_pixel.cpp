#include "view/tint_pixel.h"

#include <array>

#include "world/level_state.h"
#include "world/random.h"
#include "world/random_steps.h"

namespace {

// A channel on the 8-bit scale less `by`, not below 0, back to 5 bits.
int lowered(int channel5, int by) {
  const int v = channel5 * 8 - by;
  return v < 0 ? 0 : v >> 3;
}

std::uint16_t pack(int r5, int g5, int b5) { return std::uint16_t(((r5 << 10) | (g5 << 5) | b5) & 0xFFFF); }

// The flicker lifts a pixel only when each channel is dark: at most 100 on
// the 8-bit scale (12 of 31). One entry per 5-bit channel value.
constexpr auto dark_channels = [] {
  std::array<std::uint8_t, 32> t{};
  for (int c = 0; c < 32; ++c) t[std::size_t(c)] = c * 8 <= 100 ? 1 : 0;
  return t;
}();

struct flicker_lift {
  int base, spread;  // the lift is base + random_below(spread) on the 8-bit scale
};
flicker_lift lift_here() { return underground ? flicker_lift{5, 20} : flicker_lift{10, 50}; }

bool dark(std::uint16_t pixel) {
  return (dark_channels[std::size_t((pixel >> 10) & 31)] & dark_channels[std::size_t((pixel >> 5) & 31)] &
          dark_channels[std::size_t(pixel & 31)]) != 0;
}

// A dark pixel lifted by two drawn numbers, red's then green's.
std::uint16_t lifted(std::uint16_t pixel, flicker_lift lift, std::uint32_t red_state, std::uint32_t green_state) {
  const int r = (pixel >> 10) & 31, g = (pixel >> 5) & 31, b = pixel & 31;
  const int r8 = r * 8 + lift.base + random_scaled(random_output(red_state), lift.spread);
  const int g8 = g * 8 + lift.base + random_scaled(random_output(green_state), lift.spread);
  return pack(r8 >> 3, g8 >> 3, b);
}

// One lit pixel: unchanged when bright (nothing drawn), else lifted.
std::uint16_t flicker(std::uint16_t pixel, flicker_lift lift, std::uint32_t* state) {
  if (!dark(pixel)) return pixel;
  const std::uint32_t red = random_step(*state);
  *state = random_step(red);
  return lifted(pixel, lift, red, *state);
}

// The generator k steps on from a state s is mul[k] s + add[k] (mod 2^32):
// the draws of a row's dark pixels are taken from the row's first state
// without waiting on each other.
constexpr int row_block = 32;
struct generator_jumps {
  std::array<std::uint32_t, 2 * row_block + 1> mul{}, add{};
};
constexpr generator_jumps jumps = [] {
  generator_jumps j;
  j.mul[0] = 1;
  j.add[0] = 0;
  for (std::size_t k = 1; k < j.mul.size(); ++k) {
    j.mul[k] = random_step(j.mul[k - 1]) - random_step(0);  // the step's multiplier times mul[k - 1]
    j.add[k] = random_step(j.add[k - 1]);
  }
  return j;
}();

}  // namespace

void flicker_row(std::uint16_t* row, const std::uint8_t* mask, int w, std::uint32_t* state) {
  const flicker_lift lift = lift_here();
  for (int c0 = 0; c0 < w; c0 += row_block) {
    const int end = w - c0 < row_block ? w : c0 + row_block;
    const std::uint32_t s = *state;
    std::size_t k = 0;  // numbers drawn so far in this block
    for (int c = c0; c < end; ++c) {
      if (mask[c] != 0 || !dark(row[c])) continue;
      row[c] = lifted(row[c], lift, jumps.mul[k + 1] * s + jumps.add[k + 1], jumps.mul[k + 2] * s + jumps.add[k + 2]);
      k += 2;
    }
    *state = jumps.mul[k] * s + jumps.add[k];
  }
}

std::uint16_t tint_pixel(std::uint16_t pixel, int operation) {
  const int r = (pixel >> 10) & 31, g = (pixel >> 5) & 31, b = pixel & 31;
  switch (operation) {
    case 1: return std::uint16_t((((pixel & 0x3DEF) << 1) + 0x421) & 0xFFFF);
    case 2: {
      std::uint32_t state = random_state();
      const std::uint16_t out = flicker(pixel, lift_here(), &state);
      set_random_state(state);
      return out;
    }
    case 3: return darken_pixel(pixel);
    case 4: return std::uint16_t((((pixel >> 1) & 0x1DEF) + 0x400) & 0xFFFF);
    case 5: return pack(lowered(r, 100), lowered(g, 100), lowered(b, 100));
    default: return pixel;
  }
}
