#include "view/tint_pixel.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KSN_WIDE_FLICKER 1  // 256-bit lanes, chosen at run time
#endif

#include "world/level_state.h"
#include "view/view_random.h"
#include "world/random_steps.h"

namespace {

// A channel on the 8-bit scale less `by`, not below 0, back to 5 bits.
int lowered(int channel5, int by) {
  const int v = channel5 * 8 - by;
  return v < 0 ? 0 : v >> 3;
}

std::uint16_t pack(int r5, int g5, int b5) { return std::uint16_t(((r5 << 10) | (g5 << 5) | b5) & 0xFFFF); }

// The flicker lifts a pixel only when each channel is dark: at most 100 on
// the 8-bit scale, 12 of 31.
constexpr std::uint32_t darkest_lit = 12;
static_assert(darkest_lit * 8 <= 100 && (darkest_lit + 1) * 8 > 100);

struct flicker_lift {
  int base, spread;  // the lift is base + view_random_below(spread) on the 8-bit scale
};
constexpr flicker_lift outdoors_lift{10, 50}, cave_lift{5, 20};
flicker_lift lift_here() { return underground ? cave_lift : outdoors_lift; }

bool dark(std::uint32_t pixel) {
  return ((pixel >> 10) & 31) <= darkest_lit && ((pixel >> 5) & 31) <= darkest_lit && (pixel & 31) <= darkest_lit;
}

// A dark channel c (5 bits) lifted by base + d on the 8-bit scale is
// (8c + base + d) >> 3 = c + ((base + d) >> 3): the lift adds a level of 0
// to 7 to the channel in place, which stays below 32 (12 + 7), so a row is
// lifted by adding levels to its pixels (bit 15 cleared) without taking the
// channels apart. The level of a drawn number r (0..32767) is
// (base + ((r spread) >> 15)) >> 3.
static_assert((darkest_lit * 8 + outdoors_lift.base + outdoors_lift.spread - 1) >> 3 <= 31);
static_assert((darkest_lit * 8 + cave_lift.base + cave_lift.spread - 1) >> 3 <= 31);
// The levels are computed in 16-bit lanes: with r below 2^15 and spread at
// most 2^15, (2r spread) >> 16 is (r spread) >> 15.
static_assert(outdoors_lift.spread <= 32768 && cave_lift.spread <= 32768);
static_assert((outdoors_lift.base + outdoors_lift.spread - 1) >> 3 <= 7 &&
              (cave_lift.base + cave_lift.spread - 1) >> 3 <= 7);

// The level a drawn number adds to a dark channel, from the state that
// draws it (random_scaled's product, for a spread of 2 to 32768).
static_assert(outdoors_lift.spread >= 2 && cave_lift.spread >= 2);
std::uint32_t level(std::uint32_t state, flicker_lift lift) {
  return (std::uint32_t(lift.base) + ((std::uint32_t(random_output(state)) * std::uint32_t(lift.spread)) >> 15)) >> 3;
}
// A dark pixel lifted with the numbers the states `red` and `green` draw.
std::uint16_t lifted(std::uint16_t pixel, std::uint32_t red, std::uint32_t green, flicker_lift lift) {
  return std::uint16_t((pixel & 0x7FFFu) + (level(red, lift) << 10) + (level(green, lift) << 5));
}

// The generator k steps on is mul s + add (mod 2^32): the draws of a chunk
// of pixels are taken from the chunk's first state, each group's by the
// number of draws before it, without waiting on each other.
struct jump {
  std::uint32_t mul, add;
};
constexpr std::uint32_t step_mul = random_step(1) - random_step(0), step_add = random_step(0);
constexpr int group = 8;   // pixels a group
constexpr int chunk = 32;  // pixels whose draws are counted from one state
constexpr std::array<jump, 2 * chunk + 1> forward = [] {
  std::array<jump, 2 * chunk + 1> j{};
  j[0] = {1, 0};
  for (std::size_t k = 1; k < j.size(); ++k) j[k] = {step_mul * j[k - 1].mul, random_step(j[k - 1].add)};
  return j;
}();
static_assert(random_step(random_step(12345u)) == forward[2].mul * 12345u + forward[2].add);
constexpr std::uint32_t jumped(const jump& j, std::uint32_t s) { return j.mul * s + j.add; }

// A group's pixels that draw, bit j for pixel j: a pixel after k drawing
// pixels draws red at jump 2k + 1 and green one step after.
constexpr std::array<std::uint8_t, 256> draws_in = [] {
  std::array<std::uint8_t, 256> n{};
  for (std::size_t bits = 0; bits < n.size(); ++bits)
    for (int j = 0; j < group; ++j) n[bits] += std::uint8_t(bits >> j & 1);
  return n;
}();
constexpr const jump& red_jump(std::size_t bits, int j) { return forward[2 * draws_in[bits & ((1u << j) - 1)] + 1]; }

// The red draw's jump of each pixel of a group, by its pattern of drawing
// pixels, in 16-bit halves (the increment's low half also with its top bit
// flipped, for the unsigned compare that finds the carry out of it).
struct draw_pattern {
  alignas(16) std::array<std::uint16_t, group> mul_lo, mul_hi, add_lo, add_lo_flipped, add_hi;
};
constexpr std::array<draw_pattern, 256> patterns = [] {
  std::array<draw_pattern, 256> table{};
  for (std::size_t bits = 0; bits < table.size(); ++bits) {
    draw_pattern& p = table[bits];
    for (int j = 0; j < group; ++j) {
      const jump& red = red_jump(bits, j);
      p.mul_lo[std::size_t(j)] = std::uint16_t(red.mul);
      p.mul_hi[std::size_t(j)] = std::uint16_t(red.mul >> 16);
      p.add_lo[std::size_t(j)] = std::uint16_t(red.add);
      p.add_lo_flipped[std::size_t(j)] = std::uint16_t(red.add ^ 0x8000u);
      p.add_hi[std::size_t(j)] = std::uint16_t(red.add >> 16);
    }
  }
  return table;
}();

#if defined(__SSE2__)

using lanes = __m128i;  // 8 pixels
lanes load(const std::array<std::uint16_t, group>& a) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(a.data()));
}
lanes splat(std::uint32_t v) { return _mm_set1_epi16(std::int16_t(std::uint16_t(v))); }

// A generator state in each lane, as its low and high 16 bits.
struct states {
  lanes low, high;
};

// mul s + add (mod 2^32) lane by lane, s = high:low: mul_lo s_lo + 2^16
// (mul_hi s_lo + mul_lo s_hi) + add, the carry out of the low halves found
// by an unsigned compare (signed, on values with the top bit flipped).
states jumped(lanes mul_lo, lanes mul_hi, lanes add_lo, lanes add_lo_flipped, lanes add_hi, states s) {
  const lanes low = _mm_add_epi16(_mm_mullo_epi16(mul_lo, s.low), add_lo);
  const lanes carry = _mm_cmpgt_epi16(add_lo_flipped, _mm_xor_si128(low, splat(0x8000)));  // all ones
  const lanes high = _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epu16(mul_lo, s.low), add_hi),
                                   _mm_add_epi16(_mm_mullo_epi16(mul_hi, s.low), _mm_mullo_epi16(mul_lo, s.high)));
  return {low, _mm_sub_epi16(high, carry)};
}

// The level of the number a state draws, at a channel's place:
// ((base + scaled) >> 3) << at, a level being at most 7.
template <int at>
lanes level_at(states s, lanes base, lanes spread) {
  const lanes scaled = _mm_mulhi_epu16(_mm_slli_epi16(s.high, 1), spread);  // (r spread) >> 15, r = high & 0x7FFF
  return _mm_and_si128(_mm_slli_epi16(_mm_add_epi16(scaled, base), at - 3), splat(7u << at));
}

// The 8 pixels lifted as the pattern's drawing pixels are, from state s.
lanes lift_group(lanes pixels, unsigned draws, std::uint32_t s, flicker_lift lift) {
  const draw_pattern& p = patterns[draws];
  const lanes base = splat(std::uint32_t(lift.base)), spread = splat(std::uint32_t(lift.spread));
  const states red = jumped(load(p.mul_lo), load(p.mul_hi), load(p.add_lo), load(p.add_lo_flipped), load(p.add_hi),
                            {splat(s), splat(s >> 16)});
  const states green = jumped(splat(step_mul), splat(step_mul >> 16), splat(step_add), splat(step_add ^ 0x8000u),
                              splat(step_add >> 16), red);
  return _mm_add_epi16(_mm_and_si128(pixels, splat(0x7FFF)),
                       _mm_add_epi16(level_at<10>(red, base, spread), level_at<5>(green, base, spread)));
}

// Which of the 8 pixels draw: unmasked and dark. One bit a pixel, and all
// ones in the lanes of `where`. A channel above darkest_lit carries out of
// its field when 31 - darkest_lit is added to it: red and blue apart from
// green, so that each field has a clear bit above it (bits 15 and 5, and 10).
unsigned drawing(lanes pixels, const std::uint8_t* mask, lanes* where) {
  const lanes zero = _mm_setzero_si128();
  const lanes unmasked = _mm_cmpeq_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask)),
                                                           zero),
                                         zero);
  constexpr std::uint32_t up = 31 - darkest_lit;
  const lanes red_blue = _mm_add_epi16(_mm_and_si128(pixels, splat(0x7C1F)), splat(up << 10 | up));
  const lanes green = _mm_add_epi16(_mm_and_si128(pixels, splat(0x03E0)), splat(up << 5));
  const lanes carries = _mm_or_si128(_mm_and_si128(red_blue, splat(0x8020)), _mm_and_si128(green, splat(0x0400)));
  *where = _mm_and_si128(_mm_cmpeq_epi16(carries, zero), unmasked);
  return unsigned(_mm_movemask_epi8(_mm_packs_epi16(*where, zero)));
}

// `a` in the lanes of `where`, `b` in the others.
lanes blend(lanes where, lanes a, lanes b) {
  return _mm_or_si128(_mm_and_si128(where, a), _mm_andnot_si128(where, b));
}
lanes load_pixels(const std::uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void store_pixels(std::uint16_t* p, lanes v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

#if defined(KSN_WIDE_FLICKER)

// The same lift in 32-bit lanes where the processor multiplies them (AVX2):
// a group's 16 draws are 16 states mul s + add of one s, two multiplies of
// 8 lanes, against nine 16-bit multiplies and the carries between halves.
// `first` holds the red then the green draws of pixels 0 to 3, `second` those
// of pixels 4 to 7, so that packing their high halves side by side puts the
// reds in the lower 128 bits and the greens in the upper ones, pixel by pixel.
struct wide_pattern {
  alignas(32) std::array<std::uint32_t, group> first_mul, first_add, second_mul, second_add;
};
constexpr std::array<wide_pattern, 256> wide_patterns = [] {
  std::array<wide_pattern, 256> table{};
  for (std::size_t bits = 0; bits < table.size(); ++bits)
    for (int j = 0; j < group; ++j) {
      const jump& red = red_jump(bits, j);
      const jump green{step_mul * red.mul, random_step(red.add)};
      wide_pattern& p = table[bits];
      auto& mul = j < 4 ? p.first_mul : p.second_mul;
      auto& add = j < 4 ? p.first_add : p.second_add;
      const std::size_t at = std::size_t(j % 4);
      mul[at] = red.mul;
      add[at] = red.add;
      mul[at + 4] = green.mul;
      add[at + 4] = green.add;
    }
  return table;
}();

struct wide_lanes {
  [[gnu::target("avx2")]] static __m256i load8(const std::array<std::uint32_t, group>& a) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(a.data()));
  }
  [[gnu::target("avx2")]] static lanes lift(lanes pixels, unsigned draws, std::uint32_t s, flicker_lift lift) {
    const wide_pattern& p = wide_patterns[draws];
    const __m256i state = _mm256_set1_epi32(int(s));
    const __m256i first = _mm256_add_epi32(_mm256_mullo_epi32(load8(p.first_mul), state), load8(p.first_add));
    const __m256i second = _mm256_add_epi32(_mm256_mullo_epi32(load8(p.second_mul), state), load8(p.second_add));
    // The high halves (0..65535, packed without saturating): reds | greens.
    const __m256i high = _mm256_packus_epi32(_mm256_srli_epi32(first, 16), _mm256_srli_epi32(second, 16));
    const __m256i scaled = _mm256_mulhi_epu16(_mm256_slli_epi16(high, 1),
                                              _mm256_set1_epi16(std::int16_t(lift.spread)));
    const __m256i level = _mm256_srli_epi16(_mm256_add_epi16(scaled, _mm256_set1_epi16(std::int16_t(lift.base))), 3);
    const __m256i placed = _mm256_mullo_epi16(level,
                                              _mm256_setr_epi16(1 << 10, 1 << 10, 1 << 10, 1 << 10, 1 << 10, 1 << 10,
                                                                1 << 10, 1 << 10, 1 << 5, 1 << 5, 1 << 5, 1 << 5,
                                                                1 << 5, 1 << 5, 1 << 5, 1 << 5));
    const lanes both = _mm_add_epi16(_mm256_castsi256_si128(placed), _mm256_extracti128_si256(placed, 1));
    return _mm_add_epi16(_mm_and_si128(pixels, _mm_set1_epi16(0x7FFF)), both);
  }
};

bool wide_lanes_available() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

#endif

#else

// The same lanes one by one where the vector instructions are missing.
struct lanes {
  std::array<std::uint16_t, group> v;
};
lanes lift_group(lanes pixels, unsigned draws, std::uint32_t s, flicker_lift lift) {
  for (int j = 0; j < group; ++j) {
    const std::uint32_t red = jumped(red_jump(draws, j), s);
    pixels.v[std::size_t(j)] = lifted(pixels.v[std::size_t(j)], red, random_step(red), lift);
  }
  return pixels;
}
unsigned drawing(lanes pixels, const std::uint8_t* mask, lanes* where) {
  unsigned bits = 0;
  for (std::size_t j = 0; j < std::size_t(group); ++j) {
    const bool draws = mask[j] == 0 && dark(pixels.v[j]);
    where->v[j] = draws ? 0xFFFF : 0;
    bits |= unsigned(draws) << j;
  }
  return bits;
}
lanes blend(lanes where, lanes a, lanes b) {
  for (std::size_t j = 0; j < std::size_t(group); ++j)
    b.v[j] = std::uint16_t((where.v[j] & a.v[j]) | (~where.v[j] & b.v[j]));
  return b;
}
lanes load_pixels(const std::uint16_t* p) {
  lanes l;
  std::memcpy(l.v.data(), p, sizeof l.v);
  return l;
}
void store_pixels(std::uint16_t* p, lanes v) { std::memcpy(p, v.v.data(), sizeof v.v); }

#endif

struct narrow_lanes {
  static lanes lift(lanes pixels, unsigned draws, std::uint32_t s, flicker_lift lift) {
    return lift_group(pixels, draws, s, lift);
  }
};

// The walk over the rows, the same for both lane widths: inlined into each
// so that the wide lift is compiled for the instructions it needs.
template <typename Lanes>
[[gnu::always_inline]] inline void flicker_walk(std::uint16_t* row, const std::uint16_t* from, std::ptrdiff_t pitch,
                                                const std::uint8_t* mask, int w, int h, std::uint32_t* state) {
  const flicker_lift lift = lift_here();
  std::uint32_t s = *state;
  for (int y = 0; y < h; ++y, row += pitch, from += pitch, mask += w)
    for (int c0 = 0; c0 < w; c0 += chunk) {
      const int end = std::min(w, c0 + chunk);
      std::uint32_t drawn = 0;  // in the chunk so far
      int c = c0;
      for (; c + group <= end; c += group) {
        const lanes pixels = load_pixels(from + c);
        lanes where;
        const unsigned draws = drawing(pixels, mask + c, &where);
        if (draws == 0) {
          store_pixels(row + c, pixels);
          continue;
        }
        store_pixels(row + c, blend(where, Lanes::lift(pixels, draws, jumped(forward[2 * drawn], s), lift), pixels));
        drawn += draws_in[draws];
      }
      for (; c < end; ++c)  // the last pixels one by one
        if (mask[c] == 0 && dark(from[c])) {
          row[c] = lifted(from[c], jumped(forward[2 * drawn + 1], s), jumped(forward[2 * drawn + 2], s), lift);
          ++drawn;
        } else {
          row[c] = from[c];
        }
      s = jumped(forward[2 * drawn], s);
    }
  *state = s;
}

void flicker_narrow(std::uint16_t* row, const std::uint16_t* from, std::ptrdiff_t pitch, const std::uint8_t* mask,
                    int w, int h, std::uint32_t* state) {
  flicker_walk<narrow_lanes>(row, from, pitch, mask, w, h, state);
}

#if defined(KSN_WIDE_FLICKER)
[[gnu::target("avx2")]] void flicker_wide(std::uint16_t* row, const std::uint16_t* from, std::ptrdiff_t pitch,
                                          const std::uint8_t* mask, int w, int h, std::uint32_t* state) {
  flicker_walk<wide_lanes>(row, from, pitch, mask, w, h, state);
}
bool use_wide_lanes = wide_lanes_available();
#endif

}  // namespace

void force_narrow_flicker_lanes(bool narrow) {
#if defined(KSN_WIDE_FLICKER)
  use_wide_lanes = !narrow && wide_lanes_available();
#else
  (void)narrow;
#endif
}

void flicker_rows(std::uint16_t* row, const std::uint16_t* from, std::ptrdiff_t pitch, const std::uint8_t* mask, int w,
                  int h, std::uint32_t* state) {
#if defined(KSN_WIDE_FLICKER)
  if (use_wide_lanes) {
    flicker_wide(row, from, pitch, mask, w, h, state);
    return;
  }
#endif
  flicker_narrow(row, from, pitch, mask, w, h, state);
}

std::uint16_t tint_pixel(std::uint16_t pixel, int operation) {
  const int r = (pixel >> 10) & 31, g = (pixel >> 5) & 31, b = pixel & 31;
  switch (operation) {
    case 1: return std::uint16_t((((pixel & 0x3DEF) << 1) + 0x421) & 0xFFFF);
    case 2: {  // one unmasked pixel through the row routine, on the view's generator
      std::uint32_t state = view_random_state();
      const std::uint8_t unmasked = 0;
      std::uint16_t out = pixel;
      flicker_rows(&out, &pixel, 1, &unmasked, 1, 1, &state);
      set_view_random_state(state);
      return out;
    }
    case 3: return darken_pixel(pixel);
    case 4: return std::uint16_t((((pixel >> 1) & 0x1DEF) + 0x400) & 0xFFFF);
    case 5: return pack(lowered(r, 100), lowered(g, 100), lowered(b, 100));
    default: return pixel;
  }
}

#undef KSN_WIDE_FLICKER
