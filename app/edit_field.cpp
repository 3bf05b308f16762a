/*
 * Runs text entry for edit-field controls through one shared typing state, so a single field at a
 * time can be typed into. edit_field_input finds the control, gathers its font, offsets and colour
 * in a field_call, runs the handler of the mode and puts the text colour back. EDIT_BEGIN loads
 * the caller's text into edit_buffer, EDIT_KEY edits it there, and Return copies it to the
 * caller's buffer behind the control's picture pointer. Until Return the caller's text is
 * untouched, which lets EDIT_STOP drop the typing by showing the stored text again.
 */
#include "app/edit_field.h"

#include <algorithm>
#include <cstring>

#include "app/control_drawing.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/main_windows.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/messages.h"
#include "platform/window.h"

std::int32_t tab_focus_control = 0;
std::array<char, EDIT_BUFFER_SIZE> edit_buffer{};
std::uint8_t edit_caret = 0;
std::uint8_t edit_length = 0;
std::uint8_t edit_max_length = 0;
std::int32_t edit_origin_x = 0, edit_origin_y = 0;
std::int32_t edit_caret_line = 0;
std::int32_t first_key_counter = 0;
std::uint8_t edit_cleared = 0;
std::int32_t editing_slot = 0;

namespace {

using namespace plat;

constexpr int CARET_ON_COLOUR = 47, CARET_OFF_COLOUR = 46;
constexpr int WIDTH_MARGIN = 15;  // room the text leaves at the field's right

// What one call works with: the field, its surface, font, offsets and the
// text colour in force before the call.
struct field_call {
  int slot = 0;
  int surface = 0;
  int font = 0;
  int x_offset = 5, y_offset = 5;
  int old_colour = 0;
};

control_record& field_of(const field_call& f) { return control_table[std::size_t(f.slot)]; }

bool is_field(int slot) {
  return control_present(slot) && control_table[std::size_t(slot)].type == CONTROL_EDIT_FIELD;
}

// On success the text colour has been changed and close_call must restore it; on false nothing was
// changed.
bool open_call(int surface, int user_id, field_call* f) {
  const int slot = find_control(surface, user_id);
  if (!is_field(slot)) return false;
  const control_record& c = control_table[std::size_t(slot)];
  f->slot = slot;
  f->surface = control_owner(slot);
  f->font = c.value3 & 0xFF;
  // A zero low byte stands for the default offset of 5.
  f->x_offset = (c.value1 & 0xFF) != 0 ? c.value1 & 0xFF : 5;
  f->y_offset = (c.value2 & 0xFF) != 0 ? c.value2 & 0xFF : 5;
  const int row = c.colour;
  f->old_colour = set_text_colour(
      row >= 0 && row < bevel_colour_rows ? bevel_colour_table[std::size_t(row)].text_colour : text_colour);
  return true;
}

void close_call(const field_call& f) { set_text_colour(f.old_colour); }

// The caller's text, cut to the field's limit, into out (terminated).
int stored_text(int slot, char* out) {
  std::memset(out, 0, EDIT_BUFFER_SIZE);
  const control_record& c = control_table[std::size_t(slot)];
  if (c.picture == nullptr) return 0;
  const char* s = static_cast<const char*>(c.picture);
  // The limit is at most 99 and out was zeroed, so a text that is cut still ends in a zero.
  const std::size_t n = strnlen(s, std::size_t(edit_field_limit(slot)));
  std::memcpy(out, s, n);
  return int(n);
}

void draw_text_of(const field_call& f, const char* text) {
  draw_string_at_control(f.surface, f.slot, text, f.x_offset, f.y_offset, f.font, 0);
}

// The caret of the field being typed into, at edit_caret.
void caret(const field_call& f, int on) {
  const control_record& c = field_of(f);
  edit_origin_x = c.x + f.x_offset;
  edit_origin_y = c.y + f.y_offset;
  edit_caret_line = edit_origin_y + font_line_height(f.font);
  const int x = edit_origin_x + text_prefix_width(edit_buffer.data(), edit_caret, f.font);
  const int width = glyph_width(static_cast<unsigned char>(edit_buffer[edit_caret]), f.font);
  draw_caret(f.slot, x, edit_caret_line, width, on);
}

// Frame, caret and typed text, and the field copied to its window.
void show_typing(const field_call& f) {
  // The frame wipes the old text and caret, so it comes first; the copy to the window comes last
  // to show the finished field.
  draw_control(f.slot, 4);
  caret(f, 1);
  draw_text_of(f, edit_buffer.data());
  blit_control_to_window(f.slot);
}

void empty_typing() {
  edit_buffer.fill(0);
  edit_length = 0;
  edit_caret = 0;
}

// These keys skip the character filter and never replace the old text as a first key. Space is
// among them, yet key_typed still passes it to type_character. VK_PRIOR to VK_DOWN are the
// consecutive codes of the paging, Home, End and arrow keys.
bool is_control_key(int key) {
  switch (key) {
    case VK_BACK:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_INSERT:
    case VK_DELETE:
    case VK_NUMLOCK: return true;
    default: return key >= VK_PRIOR && key <= VK_DOWN;
  }
}

bool passes_filter(int subtype, int key) {
  const bool digit = (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9);
  const bool letter = key >= 'A' && key <= 'Z';
  switch (subtype) {
    case EDIT_DIGITS: return digit;
    case EDIT_LETTERS: return letter;
    case EDIT_LETTERS_DIGITS: return letter || digit;
    default: return true;
  }
}

int key_character(int key) {
  // The low bit of a key state is its toggle, the high bit says it is held down. With Num Lock on,
  // keypad 5 (code 101) becomes 48 + 101 - 96 = 53, the character 5.
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9 && (get_key_state(VK_NUMLOCK) & 1) != 0) return '0' + key - VK_NUMPAD0;
  const bool shift = (get_key_state(VK_SHIFT) & 0x8000) != 0;
  const bool caps = (get_key_state(VK_CAPITAL) & 1) != 0;
  // Letter keys arrive as capitals, so only the plain case needs changing: 65 becomes 97. Shift
  // and Caps Lock together still give a capital.
  if (key >= 'A' && key <= 'Z' && !shift && !caps) return key + ('a' - 'A');
  return key;
}

void type_character(const field_call& f, int key) {
  const control_record& c = field_of(f);
  const bool character = !is_control_key(key);
  // The first character typed after editing begins replaces the old text.
  if (first_key_counter == 1 && character) {
    // Stays set when the character is refused below, so Return would then commit an empty text; an
    // accepted character clears it.
    edit_cleared = 1;
    caret(f, 0);
    draw_control(f.slot, 1);
    empty_typing();
  }
  const int ch = key_character(key);
  if (ch < 32 || ch > 255) return;  // keys that make no character (Control, Caps Lock...)
  const bool insert = (get_key_state(VK_INSERT) & 1) != 0;
  const int max = edit_max_length;
  // The width is tested as if the character were added, even when it replaces another one.
  const bool fits = glyph_width(ch, f.font) + text_width(edit_buffer.data(), f.font) <= c.w - WIDTH_MARGIN;
  // With a limit of 8 and 8 characters typed, a caret at 3 can still overwrite but not insert, and
  // a caret at 8 can do neither.
  const bool room = edit_length < max || edit_caret < max;
  if (!fits || !room || (insert && edit_length >= max)) return;
  edit_cleared = 0;
  if (insert) {
    // The move leaves out the terminator, which is written again below at the new length.
    std::memmove(&edit_buffer[std::size_t(edit_caret) + 1], &edit_buffer[edit_caret],
                 std::size_t(edit_length - edit_caret));
    edit_buffer[edit_caret] = char(ch);
    ++edit_length;
  } else {
    edit_buffer[edit_caret] = char(ch);
    // Overwriting at the end of the text appends, so only there does the length grow.
    if (edit_caret == edit_length) ++edit_length;
  }
  edit_buffer[edit_length] = 0;
  ++edit_caret;
  show_typing(f);
}

void commit_typing(const field_call& f) {
  control_record& c = field_of(f);
  char* target = static_cast<char*>(c.picture);
  const std::size_t limit = std::size_t(edit_field_limit(f.slot));
  // A field emptied by Escape, with nothing typed since, commits as empty and wipes the caller's
  // text too.
  if (edit_cleared != 0) {
    empty_typing();
    if (target != nullptr) std::memset(target, 0, strnlen(target, limit) + 1);
    edit_cleared = 0;
  } else if (target != nullptr) {
    const std::size_t n = std::min<std::size_t>(edit_length, limit);
    std::memcpy(target, edit_buffer.data(), n);
    target[n] = 0;
  }
  c.state = STATE_PRESSED;
  caret(f, 0);
  draw_control(f.slot, 4);
  draw_text_of(f, edit_buffer.data());
  blit_control_to_window(f.slot);
  // Typing has ended and the caller's buffer holds the new text before the owner is told, so its
  // handler sees the finished result.
  active_edit_field = 0;
  notify_control(f.slot, 2);
}

void key_typed(const field_call& f) {
  // Keys reach only the field being typed into: the typing state is its own.
  if (f.slot != active_edit_field) return;
  const int key = int(last_key_code);
  // The counter is 1 only while the first key is handled, which is when a character replaces the
  // old text. If Home comes first, the next letter finds 2 and edits the old text. Keys the filter
  // refuses count as well.
  if (first_key_counter < 2 && key != VK_SHIFT) ++first_key_counter;
  if (!is_control_key(key) && !passes_filter(field_of(f).subtype, key)) return;
  switch (key) {
    case VK_BACK:
      if (edit_caret == 0) return;
      // The tail moves with its terminator: "abcd" with the caret at 2 moves three bytes and
      // becomes "acd", caret at 1.
      std::memmove(&edit_buffer[std::size_t(edit_caret) - 1], &edit_buffer[edit_caret],
                   std::size_t(edit_length - edit_caret + 1));
      --edit_length;
      --edit_caret;
      show_typing(f);
      return;
    case VK_RETURN: commit_typing(f); return;
    case VK_SHIFT:
    case VK_NUMLOCK: return;
    case VK_ESCAPE:
      // Escape empties only the typed text and typing goes on; the caller's text changes when
      // Return commits.
      edit_cleared = 1;
      caret(f, 0);
      draw_control(f.slot, 4);
      empty_typing();
      caret(f, 1);
      blit_control_to_window(f.slot);
      return;
    case VK_PRIOR:
    case VK_HOME:
    case VK_NEXT:
    case VK_END:
    case VK_LEFT:
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT: {
      std::uint8_t to = edit_caret;
      if (key == VK_PRIOR || key == VK_HOME) to = 0;
      if (key == VK_NEXT || key == VK_END) to = edit_length;
      // Down steps back like Left and Up steps forward like Right; the caret stays between 0 and
      // the text's length.
      if ((key == VK_LEFT || key == VK_DOWN) && to != 0) --to;
      if ((key == VK_UP || key == VK_RIGHT) && to != edit_max_length && to < edit_length) ++to;
      edit_caret = to;
      show_typing(f);
      return;
    }
    // Insert mode is read from the key's toggle when a character is typed, so only the caret is
    // redrawn here.
    case VK_INSERT: caret(f, 1); return;
    case VK_DELETE:
      if (edit_caret >= edit_length) return;
      // The byte count includes the terminator: "abcd" with the caret at 1 moves three bytes and
      // becomes "acd", caret unchanged.
      std::memmove(&edit_buffer[edit_caret], &edit_buffer[std::size_t(edit_caret) + 1],
                   std::size_t(edit_length - edit_caret));
      --edit_length;
      show_typing(f);
      return;
    default: type_character(f, key); return;
  }
}

void begin_typing(const field_call& f) {
  active_edit_field = f.slot;
  editing_slot = f.slot;
  // Makes the next key the first one, so a character typed now replaces the loaded text.
  first_key_counter = 0;
  edit_cleared = 0;
  edit_max_length = std::uint8_t(edit_field_limit(f.slot));
  edit_length = std::uint8_t(stored_text(f.slot, edit_buffer.data()));
  edit_caret = edit_length;
  const control_record& c = field_of(f);
  edit_origin_x = c.x + f.x_offset;
  edit_origin_y = c.y + f.y_offset;
  edit_caret_line = edit_origin_y + font_line_height(f.font);
  notify_control(f.slot, 1);
  if (!is_field(f.slot)) return;  // the owner's handler changed the screen
  draw_text_of(f, edit_buffer.data());
  caret(f, 1);
}

// The stored text; the field being typed into shows its typed text and
// caret instead, and the typing state is left as it is.
void show_stored(const field_call& f, int mode) {
  if (mode == EDIT_FRAMED) draw_control(f.slot, 4);
  const bool typing = f.slot == active_edit_field;
  std::array<char, EDIT_BUFFER_SIZE> text{};
  // Copied before the event, so a change the handler makes to the caller's buffer does not show in
  // this drawing.
  if (!typing) stored_text(f.slot, text.data());
  const std::int32_t current = current_control;
  // The handler runs with this field as the current control; the previous one is put back
  // afterwards.
  current_control = f.slot;
  notify_control(f.slot, 1);
  current_control = current;
  if (!is_field(f.slot)) return;
  draw_text_of(f, typing ? edit_buffer.data() : text.data());
  if (typing) caret(f, 1);
  if (mode == EDIT_FRAMED) blit_control_to_window(f.slot);
}

void stop_typing(const field_call& f) {
  edit_cleared = 0;
  draw_control(f.slot, 4);
  std::array<char, EDIT_BUFFER_SIZE> text{};
  stored_text(f.slot, text.data());
  // The shared typing state is reset only when it belongs to this field; stopping another field
  // must not disturb it.
  if (f.slot == active_edit_field) {
    edit_buffer = text;
    edit_length = std::uint8_t(strnlen(text.data(), text.size()));
    edit_caret = edit_length;
    active_edit_field = 0;
  }
  draw_text_of(f, text.data());
}

}  // namespace

int font_line_height(int font) {
  if (font == 0 || font == 1) return 13;
  if (font == 4) return 31;
  // Any other font number is taken as its own line height: font 20 gives 20.
  return font;
}

int font_glyph_width(int font) {
  switch (font) {
    case 0: return 16;
    case 1: return 11;
    case 4: return 20;
    default: return font;
  }
}

int text_prefix_width(const char* text, int n, int font) {
  if (text == nullptr) return 0;
  int w = 0;
  for (int i = 0; i < n && text[i] != 0; ++i) w += glyph_width(static_cast<unsigned char>(text[i]), font);
  return w;
}

void draw_caret(int slot, int x, int y, int width, int on) {
  if (!control_present(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  const int surface = control_owner(slot);
  const int h = (c.value3 & 0xFF) == 1 ? 1 : 2;
  fill_rect_pattern(surface, x, y, width - 1, h, on ? CARET_ON_COLOUR : CARET_OFF_COLOUR, 1);
  present_rect(surface, x, y - caption_offset(surface), width - 1, h);
}

int edit_field_limit(int slot) {
  if (!control_slot_valid(slot)) return 0;
  const control_record& c = control_table[std::size_t(slot)];
  // A low byte of 200 is cut to 99, and a caller's buffer of 16 bytes lowers that to 15, leaving
  // one for the terminator. A text_size of 0 or less sets no bound.
  int limit = std::min(c.value4 & 0xFF, EDIT_MAX_LENGTH);
  if (c.picture != nullptr && c.text_size > 0) limit = std::min(limit, c.text_size - 1);
  return std::max(limit, 0);
}

void edit_field_input(int surface, int user_id, int mode) {
  field_call f;
  if (!open_call(surface, user_id, &f)) return;
  switch (mode) {
    case EDIT_BEGIN: begin_typing(f); break;
    case EDIT_KEY: key_typed(f); break;
    case EDIT_SHOW:
    case EDIT_FRAMED: show_stored(f, mode); break;
    case EDIT_STOP: stop_typing(f); break;
    default: break;
  }
  close_call(f);
}
