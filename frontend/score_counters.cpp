#include "frontend/score_counters.h"

std::array<std::array<std::uint8_t, 8>, 4> score_counters{};
std::int32_t mission_score_total = 0;
std::uint8_t points_only_mode = 0;

// The score categories come with the statistics screen: until then the
// score is 0.
std::int16_t mission_score() { return 0; }

void reset_score_counters() {
  for (auto& record : score_counters) record.fill(0);
}
