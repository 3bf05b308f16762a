// The two clocks of a level: the mission time, real seconds of play without
// the pauses, saved with the game; and the level's countdown in world
// steps (mission_countdown, kept with the level's values), drawn as an
// hourglass beside the view.
#pragma once
#include <cstdint>

extern std::int32_t mission_time_limit;   // the countdown's start and the hourglass's scale; -1 none
extern std::int64_t mission_start_time;   // calendar seconds when the clock last started
extern double paused_seconds;             // whole seconds spent paused since then
extern double carried_seconds;            // mission time a loaded saved game brought in
extern double mission_elapsed_seconds;    // the mission time, updated every world step
extern std::uint8_t clock_pause_pending;  // 1 from the first paused tick until the clock next runs
extern std::int64_t pause_start_time;

// The system's calendar time in whole seconds since the epoch (UTC): the
// clocks going back or forward for daylight saving change nothing.
std::int64_t calendar_seconds();

// The level's countdown limit (5000 on the home fort, whose waiting guards
// set off); with reset 1 the countdown starts at the limit and the mission
// time at 0.
void set_mission_time_limit(int reset);
// The fort's wait after a raid started: its limit less 138 for each level
// of the own side's campaign done (held to the countdown's range).
std::int32_t countdown_after_raid();
// Notes the start of a pause, once until the clock runs again.
void mark_clock_paused();
// One world step of both clocks, the levels' timed events and the fort's
// raid timer; notes its call.
void update_mission_clock();
// The hourglass beside the view, by the share of the countdown left.
void draw_hourglass();
// The hourglass frame (0 full to 14 empty) of a countdown and limit.
int hourglass_frame(std::int32_t countdown, std::int32_t limit);
