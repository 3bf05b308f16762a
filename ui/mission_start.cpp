#include "ui/mission_start.h"

// Parleys and formations come with the in-game interface.
void reset_parley_marks() {}
void set_default_formation() {}
