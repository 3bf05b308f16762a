#include "movement/unit_cells.h"

#include "world/map_planes.h"
#include "world/unit_table.h"

void update_unit_cells(int slot) {
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(slot)];
  set_unit_cells(u);
  if (occupancy_plane && cell_in_map(u.cell)) occupancy_plane[u.cell] = std::uint8_t(slot + 1);
}
