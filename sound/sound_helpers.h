// The speech and effect helpers of the game: one call per sound.
#pragma once
#include <string>
#include <vector>

// Plays the named effect wave from ".\fx\" on the effects group when
// effects are on.
void play_fx(const char* name);
// Plays a speech wave once on the speech group. 1 when it started, or at
// once when speech is off; 0 when it cannot play: the caller then shows the
// text in the message window.
int play_wave_once(const char* file);

// The effect and speech files asked for, oldest first (the last 64).
const std::vector<std::string>& requested_sounds();
void clear_requested_sounds();
