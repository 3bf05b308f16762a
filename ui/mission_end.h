// How the current mission ended (0 still running).
#pragma once
#include <cstdint>

extern std::uint8_t mission_end_code;  // 1 once a mission end is under way; 99: the campaign is over
// The outcome of the last end_mission call (0 won, 1 lost, 3 quit, 5
// restart, 8, 9, 11 lost with a report), -1 none since start-up.
extern std::int32_t mission_outcome;

// Ends the mission with an outcome. The first call sets mission_end_code
// and stops the game tick. Until the result screens exist nothing follows:
// the outcome is kept in mission_outcome and the call noted.
void end_mission(int code);
