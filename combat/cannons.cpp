#include "combat/cannons.h"

void find_level_cannons() {}
