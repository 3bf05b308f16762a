/*
 * Holds the view's origin in cells; the redraws multiply it by 25 for pixels.
 */
#include "view/scroll_position.h"

std::int32_t scroll_x = 0;
std::int32_t scroll_y = 0;
