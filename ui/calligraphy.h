// The calligraphic font's glyph sheet (fonts 4 to 6) swapped for the carved
// letters of a sign or the engraved ones of a gravestone while their text
// is drawn.
#pragma once

// Reads a 158100-byte glyph sheet into the calligraphic font's block.
void load_calligraphy(const char* file);
// The ordinary calligraphic glyphs again (string 3023's file).
void restore_calligraphy();
