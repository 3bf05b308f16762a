#include "view/drag_rectangle.h"

// Nothing drags a box before the game screen exists.
void draw_drag_rectangle() {}
