// The small preparations of a fresh start of play.
#pragma once

void reset_parley_marks();     // nobody has parleyed yet on this level
void set_default_formation();  // the party's formation offsets
