// A unit that cannot reach its goal says so.
#pragma once

// In single play, or for a unit of this machine's player, every unit but
// an enemy says its line "k"; a unit of another machine's player is told on
// the other machines (message 134, line 10, kind 0).
void say_cannot_get_there(int unit);
