#include "ui/skill_bar_redraw.h"

// The skill bar comes with the in-game interface.
void redraw_skill_bar(int) {}
