#include "movement/boats.h"

#include "app/call_log.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

std::array<boat_record, boat_slots> boat_records{};

void disable_boat(int boat) {
  if (boat >= 0 && boat < boat_slots) boat_records[std::size_t(boat)].bytes[0] = 1;
}

void disable_all_boats() {
  for (int i = 0; i < boat_slots; ++i) disable_boat(i);
}

int boat_near_unit(int slot) {
  if (slot < 0 || slot >= unit_slots) return -1;
  const unit_record& u = unit_table[std::size_t(slot)];
  const int b = u.boat;  // the boat the unit is boarding, 255 none
  if (b >= boat_slots) return -1;
  const std::uint8_t* rec = boat_records[std::size_t(b)].bytes.data();
  if (rec[0] != 0) return -1;  // not in use
  // The 100 x 100 hull meets the box from 25 pixels above and left of the
  // unit to 50 below and right of it.
  const std::int64_t bx = get_le32(rec + 4), by = get_le32(rec + 8);
  const std::int64_t x = u.x, y = u.y;
  const bool meets = bx <= x + 50 && bx + 99 >= x - 25 && by <= y + 50 && by + 99 >= y - 25;
  return meets ? b : -1;
}

void setup_level_boats() {}

void update_boats() { note_call("update_boats"); }
void draw_boats(int) {}
void draw_boats_closeup() {}
