// Colour operations on one 5-5-5 pixel (bit 15 clear): the lights of night
// maps and caves, and the darkening under shadows.
#pragma once
#include <cstdint>

// 1 brighten; 2 flicker (dark pixels get random red and green, drawn from
// random_below); 3 darken (each channel down 4, not below 0); 4 halve
// towards red; 5 darken more (each channel down 13). Other codes leave the
// pixel as it is.
std::uint16_t tint_pixel(std::uint16_t pixel, int operation);
