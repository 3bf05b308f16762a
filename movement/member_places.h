// The places of the members of a group order round the cell the player
// clicked. Each member gets a cell of his own, free, on the clicked cell's
// side of any wall, and as near his place in the formation as the ground
// allows. Places cut at a wall used to fall on one cell: the member who
// came second stopped short on the way, in a doorway or outside the wall.
#pragma once
#include <cstdint>

// A cell a member may walk through on the way to his place: open ground, a
// usable cell, or the waters a party spreads over from a bridge's end.
// (The unit whose place is sought is the caller's ignored_unit.)
bool place_passable(std::int32_t cell);

// A group order of the player's begins: no place is taken yet, and until
// end_member_places the planner gives each member his own.
void begin_member_places();
void end_member_places();
bool placing_members();

// The member's place for his formation offset (dx, dy) from the clicked
// cell; it is his for the rest of the order. An offset that would put him
// within two cells of the map's edge is dropped: he takes the free cell
// nearest the clicked one. A clicked cell nobody can stand on (a hut, a
// tree) keeps the formation round it on every side.
std::int32_t member_place(int unit, std::int32_t clicked, std::int32_t dx, std::int32_t dy);

// The free cell a walker takes when a friend stands on his goal: on the
// goal's side, the nearest to him, not in a doorway unless nothing else is
// free; -1 when there is none.
std::int32_t free_cell_beside(int unit, std::int32_t goal);
