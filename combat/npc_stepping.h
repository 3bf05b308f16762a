// The step of the units that walk by their facing: animals, neutrals and
// objects.
#pragma once
#include <cstdint>

// Moves pos_x and pos_y by the step sizes of set_move_speed in the
// direction of the unit's facing: 0 down; 1 to 3 left and down; 4 left;
// 5 to 7 left and up; 8 up; 9 to 11 right and up; 12 right; 13 to 15 right
// and down. Neither axis passes dest_x or dest_y: an axis that would, or
// that lies beyond it against the facing, lands on it. A facing above 15 or
// a number that is not a unit slot moves nothing.
void step_along_facing(int unit);
// One movement step of an animal or object toward its destination, with
// its kind's rules: bears, snakes and wolves turn on what they run into,
// beavers and alligators keep to the water, deer, raccoons, rats and bats
// pick a new goal when stopped (by the wait counter: both axes, the column,
// the row in turn). A kept step sets path_active, clears the wait counter
// and remembers the old position.
void npc_move_step(int unit);
// A present unit other than this one has the same centre cell.
bool cell_shared_with_unit(int unit);
// A random destination by the unit's wait counter (0 column and row, 1 the
// column, 2 the row, any other value 0 again), on the home fort's area for
// task 18; the counter then grows by 1.
void new_random_destination(int unit);
// The unit's destination and pixel goal on a random cell of the home fort's
// area of the local player's side.
void send_into_fort_area(int unit);
