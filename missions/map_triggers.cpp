#include "missions/map_triggers.h"

#include "app/call_log.h"
#include "world/map_planes.h"

std::array<map_trigger, trigger_slots> map_triggers{};

map_trigger* trigger_at_cell(std::int32_t cell) {
  if (!trigger_plane || cell < 0 || cell >= plane_cell_capacity) return nullptr;
  const int index = trigger_plane[cell];
  if (index == 0 || index > trigger_slots) return nullptr;
  return &map_triggers[std::size_t(index - 1)];
}

std::uint8_t trigger_monster_state = 0;

int add_trap_trigger(std::int32_t cell, int) {
  if (!cell_in_map(cell) || trigger_plane[cell] != 0) return 0;
  for (int t = 0; t < trigger_slots; ++t) {
    map_trigger& e = map_triggers[std::size_t(t)];
    if (e.type != 0) continue;
    e = map_trigger{};
    e.type = 2;
    trigger_plane[cell] = std::uint8_t(t + 1);
    return 1;
  }
  return 0;
}

// The trigger rules are not built yet; type 11 cells stay as they are.
void convert_type11_triggers() {}

bool run_cell_trigger(int unit) {
  note_call("run_cell_trigger", unit);
  return false;
}
