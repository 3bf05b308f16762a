// The credits screen (screen 18): ".\textfren\credits.txt" scrolls up over
// black in the large font, one pixel per pass of the idle work, and the
// game screen comes back when the text has passed or the player clicks.
#pragma once
#include <array>
#include <cstdint>
#include "platform/types.h"

constexpr std::uint8_t CREDITS_SCREEN = 18;
constexpr int credits_text_max = 5000;

extern std::int32_t credits_scrolling;  // not 0 while the credits scroll
extern std::int32_t credits_y;          // the text's top: 600 at the start
// The text: at most 5000 bytes of the file and two terminators, so that the
// version mark may take one more digit at the very end.
extern std::array<char, credits_text_max + 2> credits_text;

void show_credits();
void draw_credits();
void credits_input(std::uint32_t message, plat::WParam, plat::LParam);
void scroll_credits();      // one step of the scroll
bool draw_credits_strip();  // true when the text has scrolled out
void end_credits();
// The first "1.0" of a text becomes "1.02" (the version number it shows).
void mark_credits_version(char* text, std::size_t size);
