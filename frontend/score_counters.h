// The statistics counters of the players: four records of eight counters.
#pragma once
#include <array>
#include <cstdint>

extern std::array<std::array<std::uint8_t, 8>, 4> score_counters;
// The mission's score total, saved with the game.
extern std::int32_t mission_score_total;
// Network skirmishes scored by points only (the team flags).
extern std::uint8_t points_only_mode;

// The mission's score of this moment (16-bit, as the statistics count it).
std::int16_t mission_score();
// All counters of every player back to 0.
void reset_score_counters();
