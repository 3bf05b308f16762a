// The timed events of the campaign levels, one world step of them.
#pragma once

// Runs the level's countdown rule (only in single play on the surface map).
// False when the mission ended in this step; the mission time `elapsed` is
// stored before the end.
bool run_level_countdown(double elapsed);
