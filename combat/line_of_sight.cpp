#include "combat/line_of_sight.h"

bool line_of_sight_result = true;

bool line_of_sight(int, int) { return line_of_sight_result; }
