// Drawing a unit's route on the map, waypoint by waypoint: the route order
// arms it, each right click adds the cell where the unit's straight walk
// toward the pointer ends, a left click (or the 24th point, or a click on
// the unit's own cell) commits it and the unit walks it.
#pragma once
#include <cstdint>

#include "view/sprite_state.h"

// The unit whose route is drawn (a unit slot below 150 counts).
extern std::int32_t route_unit;

// Arms route drawing for the selected unit (route_drawing_mode 1,
// route_unit) and confines the pointer to the view.
void clip_cursor_to_view();
// Walks route_unit in simulation from its position straight to dest_x,
// dest_y with the planner's stepping rules (occupied cells do not stop it):
// 0 when it gets there, 1 when a cell refuses it. probe_cell is the last
// cell entered (the start cell when the first step is refused). The unit's
// position and facing are put back.
int trace_route_leg();
// The tick's only work while a route is drawn: the view redrawn, the
// route's dotted line and markers drawn over it, the view presented.
void draw_path_preview();
// Ends the drawing and starts the unit along its route: the point that
// followed the pointer is dropped, the unit walks from waypoint 1 to the new
// last one, the world runs again and the cursor is freed. On a network
// slave the route goes to the master as it stands (message 169).
void commit_waypoint_path(int unit);
// The master's side of message 169 from machine `sender`: {unit, count,
// loop mark, then count + 1 waypoints (25 for a count of 25) of (cell, y,
// x)}. Dropped (false, nothing changed) when short, for a count outside 1
// to 25, a unit that is not a present person of the sender's player slot,
// or a waypoint off the map or whose cell is not the low 16 bits of the
// cell under its point. Else the unit starts along the route as on the
// master, without touching the master's own screen, and its change bit
// 0x1000 carries the start back.
bool apply_remote_route(const std::uint8_t* payload, std::uint32_t length, int sender);

// A route marker (frame sprite_frame, 25 x 25) at the sprite position of the
// back buffer, its transparent pixels left out, in the program's format.
void blit_route_marker(sprite_strip strip);
// A black pixel of the route's line at (x, y) of the back buffer.
void put_route_dot(int x, int y);
