#include "combat/carried_items.h"

#include "world/unit_table.h"

// The skill bar's notices come with the skills.
void announce_skill_item(int, int) {}

int has_item(int unit, int kind, int remove) {
  if (unit < 0 || unit >= unit_slots) return 0;
  for (std::int16_t& item : unit_table[std::size_t(unit)].inventory) {
    if (item != kind) continue;
    if (remove) item = 0;
    return 1;
  }
  return 0;
}
