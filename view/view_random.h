// The view's own random numbers: the flicker of the night lights, a carried
// flag's frame, the splash and ripple sounds of what is drawn and the
// shopkeeper's lips. Drawing never takes a number from the game logic's
// generator (world/random.h): what the view shows, where it is scrolled and
// whether the program lights the night at all leave the course of a game as
// it is. The same steps as the game's generator, on a state of its own that
// is not saved.
#pragma once
#include <cstdint>

// 0 when n < 2 (no number is drawn); else 0..n-1, scaled as random_below.
int view_random_below(int n);
std::uint32_t view_random_state();
void set_view_random_state(std::uint32_t state);
