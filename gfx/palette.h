// The game palette: the start-up palette file, the GDI palette of the last
// picture taken, and the system palette switches of palette displays.
#pragma once
#include <array>
#include <cstdint>
#include "platform/gdi.h"

extern plat::Hpalette game_palette;
extern std::array<std::uint8_t, 768> palette_file;  // ".\1757.pal": 256 x (red, green, blue)
extern std::array<plat::RgbQuad, 256> dib_colour_table;
extern std::array<plat::ColorRef, 19> saved_system_colours;
// 1 while the 256-colour fade darkens the palette step by step: what is
// shown darkens as it is, nothing is painted again in the darker colours.
extern std::uint8_t palette_fading;

// Selects the palette into the DC (deleting the one it replaces when that is
// another one) and realises it; 0 when the DC or the palette is missing.
int select_palette(plat::Hdc dc, plat::Hpalette palette, int force_background);
plat::Hpalette create_game_palette(const plat::RgbQuad* entries, int count);
void init_game_palette();
// Entries 10 to 245 of quads become the game palette (selected and realised
// on the view) and the colour tables of a surface's sections (100 the back
// and save buffers, 0 to 34 a window's two surfaces); a picture or a movie
// frame with a palette of its own calls it.
void take_palette_entries(int surface, const std::array<plat::RgbQuad, 256>& quads);
// The game palette's 256 entries as the colour table of new 8-bit sections.
void fill_dib_colour_table();
void clear_system_palette();
void set_system_palette_use(int take);
