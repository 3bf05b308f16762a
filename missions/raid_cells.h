// The cells of the home-fort map where raids come in, go to and go out, and
// where animals run to. Each chooser of an entry sets raid_lineup_axis, the
// way a group lines up from its entry. Cells are of the loaded map: a fixed
// cell that does not lie on it is -1 (none).
#pragma once
#include <cstdint>

// 0: member k stands at (x, y + k); 12: at (x + k, y).
extern std::uint8_t raid_lineup_axis;

// (x, y) as a cell of the loaded map; -1 when it lies off the map.
std::int32_t fort_cell(int x, int y);
// The cell of member k of a group whose entry is `entry`, along the axis;
// -1 when it leaves the map.
std::int32_t lineup_cell(std::int32_t entry, int k);
// Where a raid group enters and raiders leave: (84, 0) on the British fort
// map, (199, 171) on the French one (by the local player's side).
std::int32_t raid_entry_cell();
// One of six edge cells; drawn again while it equals `excluded`.
std::int32_t random_raid_edge_cell(int group_size, std::int32_t excluded);
// The far side of the crossing from an entry (other cells unchanged).
std::int32_t raid_crossing_exit(std::int32_t entry);
std::int32_t random_lane_end();
std::int32_t opposite_lane_end(std::int32_t cell);
std::int32_t random_animal_entry();
std::int32_t animal_den_cell(std::int32_t entry);
// Goal k around the fort's buildings (0..49, clamped).
std::int32_t raid_target_cell(int k);
// One of eleven rat cells inside the fort; the axis stays.
std::int32_t wild_animal_spawn_cell();
// The commander's office door, goal of an assault.
std::int32_t office_door_cell();
