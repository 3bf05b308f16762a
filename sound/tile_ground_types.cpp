#include "sound/tile_ground_types.h"

// No footstep sounds yet: the ground-kind bits stay clear.
void init_tile_ground_types() {}
