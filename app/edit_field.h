// The edit field: the text being typed with its caret, the insert and
// overwrite modes, the character filters, the length and width limits and
// the commit into the caller's buffer.
#pragma once
#include <array>
#include <cstdint>

constexpr int EDIT_BUFFER_SIZE = 100;
constexpr int EDIT_MAX_LENGTH = EDIT_BUFFER_SIZE - 1;

// Character filters (an edit field's subtype); any other subtype takes every key.
enum : std::int32_t {
  EDIT_ANY = 0,
  EDIT_DIGITS = 1,
  EDIT_LETTERS = 2,
  EDIT_LETTERS_DIGITS = 3,
};

// Edit-field modes.
enum : int {
  EDIT_BEGIN = 1,
  EDIT_KEY = 2,      // the key is last_key_code
  EDIT_SHOW = 8,     // the stored text
  EDIT_FRAMED = 32,  // frame and stored text, presented
  EDIT_STOP = 64,    // typed text dropped, no event
};

extern std::int32_t tab_focus_control;
extern std::array<char, EDIT_BUFFER_SIZE> edit_buffer;  // the text being typed, terminated
extern std::uint8_t edit_caret;
extern std::uint8_t edit_length;
extern std::uint8_t edit_max_length;
extern std::int32_t edit_origin_x, edit_origin_y;  // where the text starts, caption included
extern std::int32_t edit_caret_line;
extern std::int32_t first_key_counter;  // keys since editing began, up to 2 (Shift not counted)
extern std::uint8_t edit_cleared;       // Escape (or the first character) emptied the field
extern std::int32_t editing_slot;       // the field whose editing began last

int font_line_height(int font);
int font_glyph_width(int font);
// Width of the first n characters of a text (fewer when it ends before).
int text_prefix_width(const char* text, int n, int font);
// A bar under a character: colour 47 on, 46 off; presented.
void draw_caret(int slot, int x, int y, int width, int on);
// The most characters a field takes: the low byte of its fourth value, kept
// below the edit buffer's size and below the size of the caller's buffer.
int edit_field_limit(int slot);
void edit_field_input(int surface, int user_id, int mode);
