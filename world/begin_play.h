// Entering play after a level start or a load.
#pragma once
#include <cstdint>

// fresh 1 after a level start (resets the level's state and writes the
// restart snapshot "restart.map"), 0 after a load. Every call enters the
// game screen and writes the crash save "crash.sav"; returns its result, or
// after a load the mission end code at once when settling the world ended
// the mission.
int begin_play(std::uint8_t fresh);
