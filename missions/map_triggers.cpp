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

// The trigger rules are not built yet; type 11 cells stay as they are.
void convert_type11_triggers() {}

bool run_cell_trigger(int unit) {
  note_call("run_cell_trigger", unit);
  return false;
}
