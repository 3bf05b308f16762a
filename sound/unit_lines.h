// The spoken lines of the units: ".\waves\" + the voice number of the
// roster id + a suffix + ".wav".
#pragma once

// Plays the unit's line with the suffix ("k" cannot get there, "x" starts
// swimming, ...). Until speech plays, notes the call as
// "play_unit_line(unit,suffix)" and reports it played.
bool play_unit_line(int roster_id, const char* suffix, int kind, int unit);
