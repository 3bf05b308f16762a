// The walks of the home fort's people, raiders and animals that the
// character AI asks for: wandering, the supplier's trips and the rat pack.
#pragma once

// A path to a random free cell, to one with a diggable 3 x 3 round it, or
// to one of the ground tiles 266..426; 1 when one was planned, 0 when no
// drawn cell qualified.
int wander_to_random_cell(int unit);
int wander_to_open_cell(int unit);
int wander_to_ground_cell(int unit);
// The supplier (slot 49): created at his map-edge cell and sent to the
// shop, or one step of his trip to the shop and back.
void spawn_supplier();
void move_supplier();
// A person within 25 pixels of a biting rat (special-place byte 18) loses
// 10 health for each.
void hurt_near_wild_animals(int unit);
// A rat pack of ten or more bites; a smaller one does not.
void end_wild_animal_group();
