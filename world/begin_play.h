// Entering play after a level start or a load.
#pragma once
#include <cstdint>

// fresh 1 after a level start, 0 after a load. Until the save stream
// exists it does the least of it: the unit sprite sets, the light mask, the
// view centred on the first own unit and the game screen; nothing is saved.
// Returns 1.
int begin_play(std::uint8_t fresh);
