// Scripted demolitions: a lit fuse counts down to an explosion that is
// drawn by swapping explosion frames into the level's tile sheets, and
// kills everybody in the building of the powder charge (the fort of level
// 22 by its rectangle).
#pragma once
#include <cstdint>

// Lights the fuse: only while the countdown is idle (above 200) it becomes
// 200, and on levels 4, 22 and 24 the level's event code becomes 54.
void arm_level_demolition();
// One world step of a lit fuse (the game tick runs it while the level's
// event code is 54): speech, frames, sound and the kills by level.
void run_demolition_event();
