#include "movement/follower_path.h"

// Path finding is not built yet: the unit keeps its place.
void plan_follower_path(int) {}
void plan_unit_path(int) {}
