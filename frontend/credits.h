// The credits scroll, stepped by the idle work.
#pragma once
#include <cstdint>

extern std::int32_t credits_scrolling;  // not 0 while the credits scroll

void scroll_credits();  // one step of the scroll
