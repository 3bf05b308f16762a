#include "movement/collisions.h"

std::int32_t colliding_unit = 199;
