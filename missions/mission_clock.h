// The mission clock and the level's countdown.
#pragma once

// Sets the level's countdown; with 1 also resets the mission clock.
void set_mission_time_limit(int reset);
