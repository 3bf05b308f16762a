// The echo heard underground: three quieter copies of a line, on the echo
// groups 106, 107 and 108 (centre, half right, right), about 0.85, 1.7 and
// 2.55 seconds after it. Nothing above ground.
#pragma once
#include <cstdint>

#include "sound/sound_engine.h"

// A one-request chain of the file, key and group, echoed.
void echo_wave_in_cave(const char* file, std::int32_t key, std::int32_t group_key);
// Rewrites every request of the chain into a streamed echo of its own voice
// (flags 0xc, kind 0x1, key 0) and schedules it three times.
void echo_requests_in_cave(sound_request* chain);
