// Spoken lines of the game, one wave at a time.
#pragma once
#include <string>
#include <vector>

// Plays a speech wave once on the speech group. 1 when it started, or at
// once when speech is off; 0 when it cannot play: the caller then shows the
// text in the message window.
int play_wave_once(const char* file);
// What play_wave_once answers until speech plays through the engine (0: the
// line could not play, the caller shows its text).
extern int wave_once_answer;

// The speech files asked for, oldest first (the last 64).
const std::vector<std::string>& requested_speech();
void clear_requested_speech();
