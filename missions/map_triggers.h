// The trigger table of a level: 100 entries of 8 bytes, stored whole in
// level files and saved games. The trigger plane holds index + 1.
#pragma once
#include <array>
#include <cstdint>

constexpr int trigger_slots = 100;

struct map_trigger {
  std::uint8_t type;  // 2 laid trap, 4 twig trap, 5 rope trap, ...
  std::uint8_t data[7];
};
static_assert(sizeof(map_trigger) == 8);

extern std::array<map_trigger, trigger_slots> map_triggers;

// The trigger entry of a cell, null for none or a plane byte past the table.
map_trigger* trigger_at_cell(std::int32_t cell);

// The animation state of the level's monster (squid 9, spider 17).
extern std::uint8_t trigger_monster_state;

// Lays a trap (type 2) on a cell without a trigger: 1 done; 0 when the cell
// has a trigger, lies outside the map, or every entry is taken.
int add_trap_trigger(std::int32_t cell, int unit);

// At level start turns the cells of trigger type 11 into type-43 entries.
void convert_type11_triggers();

// Runs the trigger under the unit; true when it took the unit over for this
// step. Until the triggers act: false.
bool run_cell_trigger(int unit);
