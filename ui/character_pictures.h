// Pictures shared by the character sheet of the front end and the
// character window of play: a hero's large picture and the rows of icons
// that show a value of 100 in fifths.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int hero_picture_width = 150;
constexpr int hero_picture_height = 256;  // drawn of each record's 262 rows

// The hero's large picture at (x, y) of a surface: its own file for roster
// ids 4 and 32 to 36, else its record of ".\vgk\pictures.vgk" (ids 12 and 15
// trade records).
void draw_hero_picture_at(int surface, int roster_id, int x, int y);
// value (held to 0..100) as value / 20 whole icons of `frame`, `step`
// pixels apart from x, then the left (value mod 20) / 20 of one more;
// nothing for a frame the sheet does not hold.
void draw_icon_bar(int surface, int frame, int x, int y, int value, int size, int step, int frames,
                   const std::uint8_t* sheet, std::size_t sheet_bytes);
