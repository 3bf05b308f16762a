// Drawing a unit's route on the map, waypoint by waypoint.
#pragma once

// The route drawn so far, shown over the view once a world step while a
// route is being drawn. Until route drawing exists it only notes the call.
void draw_path_preview();
