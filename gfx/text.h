// Bitmap-font text: glyph widths, the layout engine with its markers ("~"
// new line, "^" highlight in font 1 and help hot-spot), the draw-string
// family and the string-table texts.
//
// Fonts: 0 font16, 1 red16 (also highlighted text), 2 stfont16, 4 to 6 the
// calligraphic sheet (4 proportional, 5 and 6 fixed 20), 16 font 0 greyed.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct glyph_position_record {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t index = 0;  // character code - 32
};
extern glyph_position_record glyph_position;

struct help_hotspot {
  std::int32_t x0 = 0, y = 0, x1 = 0, y1 = 0;
};
constexpr int help_hotspot_slots = 30;
extern std::array<help_hotspot, help_hotspot_slots> help_hotspots;
extern std::int32_t help_hotspot_next;      // also called help_hotspot_count
extern std::uint8_t hotspot_recording_off;  // also called status_hint_id (opposite sense)
extern std::uint8_t text_colour;
extern char string_buffer[255];
extern char number_buffer[20];

// The string-table text `id` in the shared string_buffer.
const char* string_resource(int id);
int widest_string_resource(int count, int first_id, int font);

int glyph_width(int character, int font);
// How many pixels left of the pen a glyph is drawn: the descending letters
// f, g, j, p and y of fonts 0, 1 and 16 start 2 pixels back, their sheets
// leaving those columns to the letter before.
int glyph_lead(int character, int font);
int text_width(const char* text, int font);
int number_width(int n, int font);
int set_text_colour(int index);

// Glyph blitters: the glyph glyph_position.index at (glyph_position.x, .y).
void blit_glyph16(int surface, int colour, int font);
void blit_calig_glyph(int surface);

int draw_text(int surface, const char* text, int x, int y, int font);
int draw_string(int surface, const char* text, int x, int y, int font, int flags);
int draw_string_cleared(int surface, const char* text, int x, int y, int box_w, int font, int flags);
int draw_string_centred(int surface, const char* text, int x, int y, int font, int flags);
int draw_number(int surface, int n, int x, int y, int font, int flags);
int draw_number_centred(int surface, int n, int x, int y, int font, int flags);
int draw_number_box_centred(int surface, int n, int x, int y, int box_w, int font, int flags);
int draw_string_resource(int surface, int id, int x, int y, int font, int flags);
// x and y relative to a control's top-left corner (a window's caption taken
// off); flags bit 0 presents a box of the text's width and 16 rows.
int draw_string_at_control(int surface, int slot, const char* text, int x, int y, int font, int flags);
int draw_string_resource_at_control(int surface, int slot, int id, int x, int y, int font, int flags);

// Text files of at most 5000 bytes: wrap_width -1 keeps the file's lines,
// others join the lines, expand "%0".."%4" and wrap at the width.
constexpr int text_file_max = 5000;
int show_text_file(const char* path, int x, int y, int font, int surface, int wrap_width);
// Lays out a text in place as show_text_file does after reading it (into at
// most text_file_max bytes of out, always terminated).
void layout_text_file(const char* in, int n, char* out, int font, int wrap_width);
// The lines a text file takes as show_text_file wraps it; 0 when it cannot be read.
int text_file_lines(const char* path, int font, int wrap_width);
// The words of a text file as show_text_file lays them out unwrapped
// ("%0".."%4" filled, lines joined), for logs and tests; empty when the
// file cannot be read. No message box.
std::string text_file_words(const char* path);
// Wraps message_text in place (at most 300 characters) and draws it: a
// space becomes a line break once the line is wrap_width wide, or where the
// word after it would leave the surface (whose glyphs would be lost).
void draw_wrapped_message_text(int x, int y, int font, int surface, int wrap_width);
// The wrap of draw_wrapped_message_text on any buffer of `size` bytes; a
// `room` above 0 is the pixels from the line's start to the surface's edge.
void wrap_text_in_place(char* text, int size, int font, int wrap_width, int room = 0);

void draw_parchment(int x, int y, int w, int h);
void swap_colour_in_rect(int x0, int y0, int x1, int y1);
