/*
 * Turns the statistics counters into scores and formats them as text. score_category multiplies a
 * counter of record 0 by its weight, and mission_score adds categories 0 to 6 or, in points-only
 * mode, takes category 7 alone. mission_score_total is only held and reset here, separately from
 * the counters.
 */
#include "frontend/score_counters.h"

#include <cstdio>

#include "net/network.h"
#include "resources/string_table.h"
#include "world/level_state.h"
#include "world/unit_table.h"

std::array<std::array<std::uint8_t, 8>, 4> score_counters{};
std::int32_t mission_score_total = 0;

namespace {

constexpr std::array<std::int16_t, 8> weights = {10, 2, 20, 2, 100, 1, 5, 1};
constexpr int bonus_category = 4, points_category = 7;

// Level 8's bonus needs the unit of slot 7 on the map at the end.
bool bonus_withheld() { return level_number == 8 && unit_table[7].status != 0 && network_mode == 0; }

const char* format_of(int id, const char* fallback) {
  const char* s = res::find_string(id);
  return s != nullptr ? s : fallback;
}

}  // namespace

std::int16_t score_weight(int category) {
  if (category < 0 || category > 7) return std::int16_t(category);
  return weights[std::size_t(category)];
}

std::int16_t score_category(int category) {
  if (category < 0 || category > 7) return 0;
  if (category == bonus_category && bonus_withheld()) return 0;
  // The largest product, 255 x 100 = 25500, still fits 16 bits.
  return std::int16_t(score_counters[0][std::size_t(category)] * score_weight(category));
}

std::int16_t mission_score() {
  if (points_only_mode == 1) return score_category(points_category);
  // Added unsigned so that the wrap is well defined: all seven counters at 255 give 255 x 140 =
  // 35700, which comes back as -29836.
  std::uint16_t sum = 0;
  for (int c = 0; c <= 6; ++c) sum = std::uint16_t(sum + std::uint16_t(score_category(c)));
  return std::int16_t(sum);
}

void reset_score_counters() {
  for (auto& record : score_counters) record.fill(0);
}

void reset_campaign_score() {
  mission_score_total = 0;
  reset_score_counters();
}

std::string format_score(std::int32_t value) {
  char out[40];
  // Negative scores also take this branch and print without a comma.
  if (value < 1000) {
    std::snprintf(out, sizeof out, "%d", value);
    return out;
  }
  // The remainder picks the format that pads it to three digits: 1045 gives 1 and 45, printed as
  // "1,045".
  const std::int32_t q = value / 1000, r = value - 1000 * q;
  // The formats are the string table's ("%d,00%d", "%d,0%d", "%d,%d"):
  // each takes exactly two numbers.
  const char* format = r < 10    ? format_of(20109, "%d,00%d")
                       : r < 100 ? format_of(20108, "%d,0%d")
                                 : format_of(20110, "%d,%d");
  std::snprintf(out, sizeof out, format, q, r);
  return out;
}
