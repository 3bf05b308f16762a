// The two sides' flags as the pictures show them: the British red ensign,
// the Union (a white saltire and a red cross edged in white on blue) in its
// canton; the French white flag strewn with blue lilies.
#pragma once

#include "tools/art/canvas.h"

namespace gen {

// The art palette index of the flag's cloth at (x, y) of a flag w x h.
int british_ensign_colour(int x, int y, int w, int h);
int french_flag_colour(int x, int y, int w, int h);
// A side's flag over the rectangle from (x0, y0) to (x1, y1), both included.
void side_flag_cloth(const canvas& c, int x0, int y0, int x1, int y1, bool french);

}  // namespace gen
