#include "ui/mission_start.h"

#include <algorithm>

#include "world/random.h"
#include "world/unit_table.h"

void reset_parley_marks() {
  // One number is drawn and left unused, as every start of play does.
  random_below(5);
  const int last = std::min(people_count + 49, unit_slots - 1);
  for (int s = 0; s <= last; ++s) unit_table[std::size_t(s)].status_icon = 0;
}

// Formations come with the in-game interface.
void set_default_formation() {}
