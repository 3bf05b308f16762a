// What a death leaves on the map: the unit lying as a body, a body left in
// the item plane when the unit itself goes elsewhere, its companions set
// free and its seat in a boat emptied.
#pragma once
#include <cstdint>

// The fallen unit becomes a lying body on the top-left pixel of its cell:
// background restored, no path, action 0, health 0, deselected.
void lay_down_corpse(int unit);
// The animal companions (eagle, wolf, bear, raccoon) of a dead master go
// free.
void release_companions(int master);
// A body (item 300 + the unit's sprite code) left on the cell when it holds
// no ground item; the cell's occupancy cleared, and in view the body drawn
// at once and the cell marked for redraw. Cells off the map are skipped.
void leave_body(int unit, std::int32_t cell);
// The unit leaves the crew of its boat (boats 1 to 20 of boat_plus_one).
void leave_boat_crew(int unit);
