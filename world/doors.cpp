#include "world/doors.h"

#include "world/map_planes.h"
#include "world/unit_table.h"

std::uint8_t door_region = 0;

// Roofs, door sounds and locked doors are not built yet: the unit only takes
// the building number of the cell it stands on.
void operate_doors_near(int slot, int) {
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(slot)];
  const std::uint8_t region = (region_plane && cell_in_map(u.cell)) ? region_plane[u.cell] : 0;
  door_region = region <= 40 ? region : 0;
  u.building = std::int8_t(door_region);
}
