// Caves: the cave map under some levels, the switch between it and the
// surface, and the cave rules other code consults.
#pragma once
#include <array>
#include <cstdint>

extern std::uint8_t cave_visited;        // not 0 once the level's cave was loaded
extern std::uint8_t prompt_subject;      // the unit that reached the entrance
extern std::int32_t cave_entrance_cell;  // the cell it stood on
extern std::int32_t cave_arrival_cell;   // where the party is placed in the cave
extern std::uint8_t cave_prompt_kind;    // 24 a cave entrance, 19 a trapdoor
// Per slot, 1 when the unit came along on the last switch down or up. Only
// slots below first_npc_slot are used; the save carries the first 8.
extern std::array<std::uint8_t, 150> went_underground;
extern std::array<std::uint8_t, 150> came_back_up;

bool cave_tile_open(int code);
// The cave rule of the passability and sight tests; cells outside the
// planes block.
bool cave_tile_blocked(std::int32_t cell);
// Facing of a cave entrance tile (12, 8, 1 or 4), 0 for any other tile.
std::uint8_t cave_entrance_facing(std::int32_t cell);
// A unit on a hazard tile loses 5 health; 1 when it was hurt.
int apply_hazard_tile_damage(int unit);
// Switches maps when no own person is left on the shown one; 1 when it did.
bool auto_switch_cave_map();
// Down into the cave or back up, with the party members near prompt_subject.
// 1 switched; 0 when a state file could not be used (the maps stay).
int switch_cave_map();
// The cave prompt, floating window 28; 0 when the window is in use.
int open_cave_prompt();
void draw_cave_prompt();
void cave_prompt_command(int slot, int id, int event);
