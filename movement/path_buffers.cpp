#include "movement/path_buffers.h"

// No path planner yet, so no buffers are held.
int free_path_buffers() { return 1; }
