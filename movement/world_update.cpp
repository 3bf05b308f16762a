#include "movement/world_update.h"

// Nothing moves yet: the world stands as it is.
void update_world() {}
