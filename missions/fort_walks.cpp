#include "missions/fort_walks.h"

#include "app/call_log.h"

int fort_walk_answer = 0;

int wander_to_random_cell(int unit) {
  note_call("wander_to_random_cell", unit);
  return fort_walk_answer;
}

int wander_to_open_cell(int unit) {
  note_call("wander_to_open_cell", unit);
  return fort_walk_answer;
}

int wander_to_ground_cell(int unit) {
  note_call("wander_to_ground_cell", unit);
  return fort_walk_answer;
}

void spawn_supplier() { note_call("spawn_supplier"); }
void move_supplier() { note_call("move_supplier"); }
void hurt_near_wild_animals(int unit) { note_call("hurt_near_wild_animals", unit); }
