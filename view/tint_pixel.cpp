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
// the 8-bit scale, 12 of 31. Compares rather than a table, so that a row of
// them is done in vector lanes.
constexpr std::uint32_t darkest_lit = 12;
static_assert(darkest_lit * 8 <= 100 && (darkest_lit + 1) * 8 > 100);

struct flicker_lift {
  int base, spread;  // the lift is base + random_below(spread) on the 8-bit scale
};
constexpr flicker_lift outdoors_lift{10, 50}, cave_lift{5, 20};
flicker_lift lift_here() { return underground ? cave_lift : outdoors_lift; }

bool dark(std::uint32_t pixel) {
  return ((pixel >> 10) & 31) <= darkest_lit && ((pixel >> 5) & 31) <= darkest_lit && (pixel & 31) <= darkest_lit;
}

// A channel lifted by the number a generator state draws, back to 5 bits.
// random_scaled(r, n) is (r n) >> 15 for r < 2^15 and n <= 32768; with n at
// most 512 the product r n is below 2^24, so r (n / 2^15) in single
// precision is exact and its truncation the same number, without a 32-bit
// integer multiply (which vector lanes lack).
constexpr int largest_exact_spread = 512;
static_assert(outdoors_lift.spread <= largest_exact_spread && cave_lift.spread <= largest_exact_spread);
std::uint32_t lifted_channel(std::uint32_t channel5, std::uint32_t state, std::uint32_t base, float scale) {
  const auto scaled = std::uint32_t(std::int32_t(float(random_output(state)) * scale));
  return (channel5 * 8 + base + scaled) >> 3;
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

// The jumps by colour of the j-th drawing pixel of a block: jump 2j + 1
// for red and 2j + 2 for green.
struct pixel_jumps {
  std::array<std::uint32_t, row_block> red_mul, red_add, green_mul, green_add;
};
constexpr pixel_jumps drawing_pixel = [] {
  pixel_jumps p{};
  for (std::size_t j = 0; j < std::size_t(row_block); ++j) {
    p.red_mul[j] = jumps.mul[2 * j + 1];
    p.red_add[j] = jumps.add[2 * j + 1];
    p.green_mul[j] = jumps.mul[2 * j + 2];
    p.green_add[j] = jumps.add[2 * j + 2];
  }
  return p;
}();

// A run of n neighbouring pixels that all draw, the first of them the
// block's drawing pixel `first`: one straight loop, which the compiler runs
// in vector lanes.
void lift_run(std::uint16_t* row, const std::uint16_t* from, std::size_t n, std::size_t first, std::uint32_t s,
              flicker_lift lift) {
  const auto base = std::uint32_t(lift.base);
  const float scale = float(lift.spread) / 32768.0f;
  for (std::size_t c = 0; c < n; ++c) {
    const std::size_t j = first + c;
    const std::uint32_t pixel = from[c];
    const std::uint32_t r = lifted_channel((pixel >> 10) & 31, drawing_pixel.red_mul[j] * s + drawing_pixel.red_add[j],
                                           base, scale);
    const std::uint32_t g = lifted_channel(
        (pixel >> 5) & 31, drawing_pixel.green_mul[j] * s + drawing_pixel.green_add[j], base, scale);
    row[c] = std::uint16_t((r << 10) | (g << 5) | (pixel & 31));
  }
}

// One block of at most row_block pixels, read from `from` and written to
// `row`: the pixels that draw nothing as they are, the runs of pixels that
// draw lifted (lit pixels at night are nearly all dark: mostly one run).
void flicker_block(std::uint16_t* row, const std::uint16_t* from, const std::uint8_t* mask, int n, flicker_lift lift,
                   std::uint32_t* state) {
  const std::uint32_t s = *state;
  std::array<std::uint8_t, row_block + 1> draws;
  int drawing = 0;
  for (std::size_t c = 0; c < std::size_t(n); ++c) {
    draws[c] = std::uint8_t(int(mask[c] == 0) & int(dark(from[c])));
    drawing += draws[c];
  }
  if (drawing == n) {  // one run, the whole block
    lift_run(row, from, std::size_t(n), 0, s, lift);
    *state = jumps.mul[std::size_t(2 * n)] * s + jumps.add[std::size_t(2 * n)];
    return;
  }
  draws[std::size_t(n)] = 0;  // ends the last run
  std::size_t drawn = 0;
  for (std::size_t c = 0; c < std::size_t(n);) {
    if (draws[c] == 0) {
      row[c] = from[c];
      ++c;
      continue;
    }
    std::size_t end = c + 1;
    while (draws[end] != 0) ++end;
    lift_run(row + c, from + c, end - c, drawn, s, lift);
    drawn += end - c;
    c = end;
  }
  *state = jumps.mul[2 * drawn] * s + jumps.add[2 * drawn];
}

// One lit pixel: unchanged when bright (nothing drawn), else lifted.
std::uint16_t flicker(std::uint16_t pixel, std::uint32_t* state) {
  const std::uint8_t unmasked = 0;
  flicker_block(&pixel, &pixel, &unmasked, 1, lift_here(), state);
  return pixel;
}

}  // namespace

void flicker_row(std::uint16_t* row, const std::uint16_t* from, const std::uint8_t* mask, int w, std::uint32_t* state) {
  const flicker_lift lift = lift_here();
  for (int c0 = 0; c0 < w; c0 += row_block)
    flicker_block(row + c0, from + c0, mask + c0, w - c0 < row_block ? w - c0 : row_block, lift, state);
}

std::uint16_t tint_pixel(std::uint16_t pixel, int operation) {
  const int r = (pixel >> 10) & 31, g = (pixel >> 5) & 31, b = pixel & 31;
  switch (operation) {
    case 1: return std::uint16_t((((pixel & 0x3DEF) << 1) + 0x421) & 0xFFFF);
    case 2: {
      std::uint32_t state = random_state();
      const std::uint16_t out = flicker(pixel, &state);
      set_random_state(state);
      return out;
    }
    case 3: return darken_pixel(pixel);
    case 4: return std::uint16_t((((pixel >> 1) & 0x1DEF) + 0x400) & 0xFFFF);
    case 5: return pack(lowered(r, 100), lowered(g, 100), lowered(b, 100));
    default: return pixel;
  }
}
