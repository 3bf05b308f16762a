// What the player's side sees in each world step, and the units it spots.
#pragma once
#include <cstdint>

// Message 134: a unit of another player spoke its line; {unit, line index,
// kind} in 16-bit words. Line 5 is the first sighting of an enemy.
constexpr std::uint32_t speech_message = 134;
constexpr int first_sighting_line = 5;

// The unit looks out over its sight sector (or through its telescope): the
// cells it sees are marked in the sight-owner plane, and the units on them
// may be announced, fired at, charged, flanked or hunted; with the pick-up
// order it looks for items instead. Notes the call.
void scan_for_enemies(int unit);
// The eagle companion sees every cell within 10 of its own. Notes the call.
void reveal_radius_10(int unit);
// A wild bear goes for the first unit that comes within 3 cells, unless
// that unit commands bears. Notes the call.
void wild_bear_watch(int unit);
// The unit's sight sector seen and explored at once, without reactions
// (cells of buildings no own person stands in are only explored). Notes
// the call.
void reveal_around_unit(int unit);
void reveal_cell(int x, int y, int unit);
// The viewer's reaction to the cell named by the sight scan; the cell is
// seen afterwards in any case.
void spot_cell(int viewer);
// The viewer approaches the target to fight it.
void engage_follow(int viewer, int target);
// The telescope: spot_cell over the cone in the unit's (snapped) facing.
void scan_telescope_cone(int unit);
// The telescope's cone, shared with the enemies' search: visit(unit, cell)
// for each cell from one behind the unit to 19 ahead (27 on the
// diagonals, within 20), skipping columns from max_x and rows from max_y;
// false from visit ends the walk and the result.
bool telescope_cone(int unit, int max_x, int max_y, bool (*visit)(int unit, std::int32_t cell));

// The unit standing on a map cell by the occupancy plane, -1 for none (a
// byte naming no slot in use is nobody).
int unit_on_cell(std::int32_t cell);

// Message 134 as another machine sent it: the line is spoken when the unit
// belongs to this machine's player (an animal's kind 6 is its call). False,
// with nothing done, for a payload under 6 bytes, a unit at or above the
// unit count, or a line index outside the table.
bool receive_speech_message(const std::uint8_t* payload, std::uint32_t length, int sender);
