// Drawing a unit's route on the map, waypoint by waypoint.
#pragma once
#include <cstdint>

// The unit whose route is drawn (a unit slot below 150 counts).
extern std::int8_t route_unit;

// The route drawn so far, shown over the view once a world step while a
// route is being drawn. Until route drawing exists it only notes the call.
void draw_path_preview();
// Ends the drawing and starts the unit along its route: the point that
// followed the pointer is dropped, the unit walks from waypoint 1 to the new
// last one, the world runs again and the cursor is freed. On a network slave
// the route goes to the master (until that exists the call is noted).
void commit_waypoint_path(int unit);
