// The walks of the home fort's people and raiders that the character AI
// asks for.
#pragma once

// A path to a random free cell, to one with a free 3 x 3 round it, or to
// one of the ground tiles 266..426; 1 when one was planned. Until the fort
// exists each notes its call and answers fort_walk_answer.
int wander_to_random_cell(int unit);
int wander_to_open_cell(int unit);
int wander_to_ground_cell(int unit);
extern int fort_walk_answer;
// The supplier: created at his map-edge cell, or one step of his trip to
// the shop and back. Until the fort exists each notes its call.
void spawn_supplier();
void move_supplier();
// A person next to the fort's wild-animal group is hurt. Notes the call.
void hurt_near_wild_animals(int unit);
