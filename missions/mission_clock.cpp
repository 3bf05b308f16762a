#include "missions/mission_clock.h"

mission_clock_state mission_clock;

// The mission clock is not built yet; levels run without a time limit.
void set_mission_time_limit(int) {}
