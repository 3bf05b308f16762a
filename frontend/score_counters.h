// The score: the statistics counters of the players (four records of eight
// counters, record 0 the single player's), their weights, the mission's
// score and the campaign's.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "net/setup_state.h"  // points_only_mode

extern std::array<std::array<std::uint8_t, 8>, 4> score_counters;
// The campaign's score: the missions' scores added up, saved with the game.
extern std::int32_t mission_score_total;

// The weight of a category: 10, 2, 20, 2, 100, 1, 5, 1 for 0 to 7; any other
// number comes back as it came.
std::int16_t score_weight(int category);
// Counter x weight of record 0; 0 for a category outside 0 to 7, and the
// bonus (4) of level 8 when slot 7's unit is gone in single play.
std::int16_t score_category(int category);
// The mission's score of this moment: counter 7 alone in the points-only
// mode, else categories 0 to 6 added in 16 bits (past 32767 it wraps).
std::int16_t mission_score();
// All counters of every player back to 0.
void reset_score_counters();
// A fresh campaign (its start, the tutorial, a command-line mission):
// the campaign's score and every counter back to 0.
void reset_campaign_score();
// A score as the statistics print it: below 1000 plainly, from 1000 on as
// thousands, a comma and three digits ("1,005", "1200,007").
std::string format_score(std::int32_t value);
