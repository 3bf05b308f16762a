#include "ui/mission_characters.h"

// Hero names and network objects come with the in-game interface.
void prepare_mission_characters(int) {}
