#include "frontend/score_counters.h"

std::array<std::array<std::uint8_t, 8>, 4> score_counters{};
std::int32_t mission_score_total = 0;
std::uint8_t points_only_mode = 0;
