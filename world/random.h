// The one random source of the game logic. A linear congruential generator
// with the 15-bit output of the original platform's C library; it starts from
// state 1 and is never seeded by the game. Drawing takes its numbers from the
// view's own generator (view/view_random.h), never from this one.
#pragma once
#include <cstdint>

// 0 when n < 2 (no number is drawn); else q = (r * n) / 32768 with r the next
// 15-bit number, computed in signed 32 bits and truncated to 16 bits; q when
// 0 <= q < n, else 0.
int random_below(int n);
// The next raw 15-bit number (0..32767).
int random_next();
std::uint32_t random_state();
void set_random_state(std::uint32_t state);
