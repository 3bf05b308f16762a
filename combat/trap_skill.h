// The trap skill: a hero that arrives where it was sent with the skill
// armed digs a pit in open ground, or strings a rope trap under a tree. The
// traps are entries of the map's trigger table (type 4 the pit, 5 the rope
// trap). Also the cell tests the pointer's cursor and the fort's scripts
// ask: where a pit can be dug, where a rope can be strung, where a unit can
// hide.
#pragma once
#include <cstdint>

// 1 for a cell of the map without a trigger whose tile is below 149 or one
// of 233-235, 242-244, 251-253, 260-262, when kind is 4 (a pit); else 0.
int is_diggable_cell(std::int64_t cell, int kind);
// 1 for a cell of the map without a trigger under one of the tree tiles
// 278, 280, 294, 332, 345, 351, 377, 378, 379, 400, 410; else 0.
int is_rope_trap_cell(std::int64_t cell);
// The first rope-trap cell among the unit's centre cell and its top-left,
// top-right, bottom-left and bottom-right corner cells; -1 when none (0 is
// a cell of the map).
std::int32_t find_rope_trap_cell(int unit);
// The nearest cell, by the sum of the column and row distances (the later
// cell on ties), inside the map's outer border whose tile is cover (266 to
// 426), that is not blocked and that the player sees (any cell for a unit
// that is not own). 0 when there is none.
std::int32_t find_nearest_hiding_cell(int unit);

// Lays the unit's trap where it stands: a pit (needs the shovel, a 3 x 3
// square of diggable ground with no other unit on it, a free trigger entry;
// the hero digs, trap byte 1) or, in cover, a rope trap (needs the rope and
// a tree cell; the hero steps off, trap byte 0, onlookers may learn). True
// when a trap was laid. An own unit is told why it was refused.
bool set_trap(int unit);
// A trap laid on another machine, entered in slot `slot`: a finished pit
// (type 4, the square raised back) or a rope trap (type 5). Nothing for a
// slot outside the table or a cell (for a pit, its square) off the map.
void place_trap(int type, std::int32_t cell, int slot);
// The trap button of the selected unit: arms the skill (byte 2) when it is
// off and charged, or gives the trap up (the unit's own pit removed, a full
// charge) when it is armed or digging. Reports no use: 0.
int use_trap_skill();
// The unit's own pit (type 4 under it, holding it) gets one more digging
// step and is removed; the digger is drawn standing again.
void give_up_own_pit(int unit);

// Messages 156 (a pit dug: cell, slot), 157 (a pit finished: cell, slot,
// unit) and 158 (a rope trap: cell, slot, unit) to every other machine in a
// network game; a cell's bits 16 and up ride in the slot word's high byte.
void send_trap_message(std::uint32_t type, std::int32_t cell, int slot, int unit);
// Their receivers. Dropped (false) when short, for a slot outside 0 to 99,
// a cell (a pit's square) off the map, a unit from 150 or, from a slave, a
// unit of another player.
bool receive_trap_message(std::uint32_t type, const std::uint8_t* payload, std::uint32_t length, int sender);
