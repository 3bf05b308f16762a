// The step of the units that walk by their facing: animals, neutrals and
// objects.
#pragma once

// Moves pos_x and pos_y by the step sizes of set_move_speed in the
// direction of the unit's facing: 0 down; 1 to 3 left and down; 4 left;
// 5 to 7 left and up; 8 up; 9 to 11 right and up; 12 right; 13 to 15 right
// and down. Neither axis passes dest_x or dest_y: an axis that would, or
// that lies beyond it against the facing, lands on it. A facing above 15 or
// a number that is not a unit slot moves nothing.
void step_along_facing(int unit);
