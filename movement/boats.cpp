#include "movement/boats.h"

std::array<boat_record, boat_slots> boat_records{};

void disable_boat(int boat) {
  if (boat >= 0 && boat < boat_slots) boat_records[std::size_t(boat)].bytes[0] = 1;
}

void disable_all_boats() {
  for (int i = 0; i < boat_slots; ++i) disable_boat(i);
}

// Boats do not move yet: none is ever within reach.
int boat_near_unit(int) { return -1; }

void setup_level_boats() {}

void draw_boats(int) {}
void draw_boats_closeup() {}
