// A unit's 16 facings: 0 down, 4 left, 8 up, 12 right, clockwise on the
// screen, and their 8 drawn directions.
#pragma once

// 0 -> 0; 1..3 -> 1; 4 -> 2; 5..7 -> 3; 8 -> 4; 9..11 -> 5; 12 -> 6;
// 13..15 -> 7; any other value is returned unchanged.
int facing16_to_row8(int facing);
// The facing from the unit's position toward its destination (unchanged
// when it stands on it).
void update_unit_facing(int unit);
