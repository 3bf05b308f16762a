// The patrol points a guard walks his rounds between.
#pragma once

// The guard in the slot has come to the patrol point he makes for (his
// target cell): he stands on it, or, another unit holding it, his walk
// ended beside it (within two cells, where a walk stops short of a held
// goal). Either way he makes for the next one.
bool patrol_point_reached(int slot);
