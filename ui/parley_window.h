// The parley window: an enemy that reaches an own unit offering a parley
// talks instead of fighting.
#pragma once

// Opens the parley between the own unit and the other; french is 1 when
// the local player plays the French side. Until the window exists, notes
// "open_parley_window(own_unit)".
void open_parley_window(int own_unit, int other_unit, int french);
