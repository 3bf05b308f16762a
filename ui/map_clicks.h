// Clicks on the map: the left click selects or orders, the right click acts
// on what lies under the pointer. Both work on pointer_cell; the hawk views
// call them too.
#pragma once
#include <cstdint>

// The animal-control skill waiting for a click on an animal (2 wolves,
// 11 eagle, 12 bears, 16 raccoons), 0 none.
extern std::uint8_t animal_control_skill;

void map_left_click();
void map_right_click();

// What lies under the pointer: 199 nothing (or a cell not seen or off the
// map), 200 + b an own boat b, else the side of the unit found, which is
// left in colliding_unit.
int unit_at_cursor();
