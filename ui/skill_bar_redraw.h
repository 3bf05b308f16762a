// Redrawing the skill bar of the selected character.
#pragma once

// flags 1: redrawn and presented.
void redraw_skill_bar(int flags);
