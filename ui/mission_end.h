// How the current mission ended (0 still running) and the end itself.
#pragma once
#include <cstdint>

extern std::uint8_t mission_end_code;   // 1 once a mission end is under way; 99: the campaign is over
extern std::uint8_t mission_end_stage;  // 0 set by the end; 8 by the restart and new-game answers
// The outcome of the last end_mission call (0 won, 1 lost, 3 quit, 5
// restart, 8, 9, 11 lost with a report), -1 none since start-up.
extern std::int32_t mission_outcome;

// Ends the mission with an outcome code: the first call stops the world and
// fades the screen; a network player's loss goes to the master; otherwise
// the windows go, the tick stops, what the campaign keeps is written back
// and the next screen comes (result, title, briefing, a failure report, or
// the next level straight from the home fort).
void end_mission(int code);
// The party leaves the home fort for the next level: the fort's state, the
// party's files and the new level's snapshots go to the disk as one
// file_group (a kill part-way leaves the visit as it was before). False
// when the fort's state could not be written: the party stays in the fort,
// its files as they were, after the fort's message.
bool leave_home_fort();

// While play is being entered the first drawing of the view can end the
// mission (a leader brought in with no health left dies as he is drawn):
// such an end is held until the game screen stands, so that nothing of the
// entry is made over the result. Releasing runs a held end.
void hold_mission_end();
void release_mission_end();
