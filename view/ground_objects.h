// What lies on the ground and belongs to the static layer (bodies by item
// code) and the animated flag markers.
#pragma once
#include <cstdint>

// A body, item codes 300 to 356 (300 + unit type), at the sprite position.
void draw_ground_object(int code);
// The flag marker of an item code 30000 to 30003 on the cell, in the phase
// of the tick clock; nothing when the frame would cross the view's edge.
void draw_animated_item(std::int32_t cell);
