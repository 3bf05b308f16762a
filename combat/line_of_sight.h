// Whether one unit can see, and shoot at, another.
#pragma once

// Until the sight line is walked, the answer is line_of_sight_result.
bool line_of_sight(int viewer, int target);
extern bool line_of_sight_result;  // true; tests set false
