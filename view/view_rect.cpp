/*
 * Holds the one view rectangle, all zeros until it is set.
 */
#include "view/view_rect.h"

plat::Rect view_rect{};
