#include "frontend/credits.h"

std::int32_t credits_scrolling = 0;

// No credits screen yet: a step ends the scroll.
void scroll_credits() { credits_scrolling = 0; }
