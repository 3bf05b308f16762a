// The shopkeeper's talking head: while his speech (sound group 109) plays,
// his mouth moves through a strip of 80 x 50 frames drawn into the main
// view at (178, 155), on a windowless 80 ms timer of its own.
#pragma once
#include <cstdint>

extern std::uint8_t talking_head_frame;
extern std::int8_t talking_head_step;
extern std::uint8_t talking_head_frame_count;
extern std::uintptr_t talking_head_timer;  // 0 when none runs

// Reads the strip of the shopkeeper's side and terrain and starts the
// timer; a head already running is stopped first. Without memory nothing
// runs.
void start_talking_head();
// Frees the strip and kills the timer; safe when nothing runs.
void stop_talking_head();
// One tick: outside the shop the head stops itself.
void talking_head_tick();
