#include "combat/smoke_puffs.h"

void clear_smoke_puffs() {}
