// The selection box dragged over the game view.
#pragma once

void draw_drag_rectangle();
