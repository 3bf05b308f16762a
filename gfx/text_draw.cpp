// The text layout engine and the draw-string family.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/memory_blocks.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "resources/string_table.h"

// Scratch record between draw_text and the glyph blitters: the blitters take no position of their
// own, so x, y and index must be set before each blit.
glyph_position_record glyph_position;
std::array<help_hotspot, help_hotspot_slots> help_hotspots{};
std::int32_t help_hotspot_next = 0;
std::uint8_t hotspot_recording_off = 0;
std::uint8_t text_colour = 0;
char string_buffer[255] = {};
char number_buffer[20] = {};

namespace {

constexpr unsigned char text_draw_filler = 131;  // stands for removed blanks and line ends

// Rows a "~" moves down. draw_text passes the font in force at that moment, so after a "^" in font
// 4 text the step is 15, not 31.
int line_step(int font) {
  if (font == 2) return 12;
  if (font >= 4 && font <= 6) return 31;
  return 15;
}

int box_height(int font) { return (font >= 4 && font <= 6) ? 31 : 16; }

}  // namespace

// Returns the pen's x after the last character, measured on the last line only, or x itself for a
// null text. A "~" that ends the text moves the pen back to x before the loop stops.
int draw_text(int surface, const char* text, int x, int y, int font) {
  if (text == nullptr) return x;
  int pen = x;
  bool span_open = false;
  int span_start = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  bool after_break = false;
  while (*p) {
    const unsigned char c = *p;
    // Only the first of two adjacent "~" breaks the line. after_break lets the second, or a "^" in
    // that place, fall through and be drawn as a glyph.
    if (!after_break && c == '~') {
      y += line_step(font);
      pen = x;
      ++p;
      if (*p == 0) break;
      after_break = true;
      continue;
    }
    if (!after_break && c == '^') {
      // Font 1 stays on to the end of the text; the closing "^" does not bring the old font back.
      font = 1;
      ++p;
      if (!hotspot_recording_off) {
        if (!span_open) {
          span_open = true;
          span_start = pen;
        } else {
          span_open = false;
          // The second "^" of a pair stores the span. Opened at pen 40 and closed at pen 90 with y
          // 100, it gives {40, 100, 90, 126}; a span left open is not stored. After slot 29 the
          // index returns to 0 and old entries are overwritten.
          help_hotspots[std::size_t(help_hotspot_next)] = {span_start, y, pen, y + 26};
          help_hotspot_next = help_hotspot_next >= help_hotspot_slots - 1 ? 0 : help_hotspot_next + 1;
        }
      }
      continue;
    }
    after_break = false;
    ++p;
    // The filler draws nothing but has already cleared after_break, so "~", filler, "~" makes two
    // breaks and an empty line survives.
    if (c == text_draw_filler) continue;
    glyph_position.x = pen;
    glyph_position.y = y;
    if (c == ' ') {
      pen += 5;
      continue;
    }
    // Control characters would give a negative glyph index.
    if (c < 32) continue;
    glyph_position.index = c - 32;
    if (font == 2) {
      blit_glyph16(surface, 0, 2);
    } else if (font >= 4 && font <= 6) {
      blit_calig_glyph(surface);
    } else {
      // The lead moves the pen itself, not just the glyph: at pen 50 with a lead of 2 the glyph
      // lands at 48 and the next starts at 48 plus the width.
      pen -= glyph_lead(c, font);
      glyph_position.x = pen;
      blit_glyph16(surface, 0, font);
    }
    pen += glyph_width(c, font);
  }
  return pen;
}

// Adds up the whole text as one line; a "~" does not start a new sum.
int text_width(const char* text, int font) {
  if (text == nullptr) return 0;
  int w = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) w += glyph_width(*p, font);
  return w;
}

int number_width(int n, int font) {
  std::snprintf(number_buffer, sizeof number_buffer, "%d", n);
  return text_width(number_buffer, font);
}

// Hands back the old index so that a caller can restore it afterwards.
int set_text_colour(int index) {
  const int previous = text_colour;
  text_colour = std::uint8_t(index);
  return previous;
}

// Each call overwrites the shared buffer, so a text must be used or copied before the next one is
// loaded.
const char* string_resource(int id) {
  res::load_string(id, string_buffer, int(sizeof string_buffer));
  return string_buffer;
}

int widest_string_resource(int count, int first_id, int font) {
  int widest = 0;
  for (int i = 0; i < count; ++i) widest = std::max(widest, text_width(string_resource(first_id + i), font));
  return widest;
}

int draw_string(int surface, const char* text, int x, int y, int font, int flags) {
  int result;
  if (surface == surface_main_view || surface == surface_main_view_present) {
    if (flags & 0x10) font = 16;
    result = draw_text(surface, text, x, y, font);
  } else if (surface == surface_panel) {
    // No in-view panel is ever opened: its origin is the view's.
    result = draw_text(surface, text, x, y, font);
  } else {
    result = draw_text(surface, text, x, y, font);
  }
  // Only fonts 0 and 4 to 6 are presented here, as a box one line high.
  if (flags & 1) {
    if (font == 0) present_rect(surface, x, y, text_width(text, font), 16);
    else if (font >= 4 && font <= 6) present_rect(surface, x, y, text_width(text, font), 31);
  }
  return result;
}

int draw_string_cleared(int surface, const char* text, int x, int y, int box_w, int font, int flags) {
  const int h = box_height(font);
  restore_rect(surface, x, y, box_w, h, 4);
  // Bit 0 is held back so that the restored background and the new text are presented together,
  // over the whole box.
  const int result = draw_string(surface, text, x, y, font, flags & ~1);
  if (flags & 1) present_rect(surface, x, y, box_w, h);
  return result;
}

// The halving rounds down: a text 51 wide centred on 100 starts at 75.
int draw_string_centred(int surface, const char* text, int x, int y, int font, int flags) {
  return draw_string(surface, text, x - text_width(text, font) / 2, y, font, flags);
}

int draw_number(int surface, int n, int x, int y, int font, int flags) {
  std::snprintf(number_buffer, sizeof number_buffer, "%d", n);
  return draw_string(surface, number_buffer, x, y, font, flags);
}

int draw_number_centred(int surface, int n, int x, int y, int font, int flags) {
  return draw_number(surface, n, x - number_width(n, font) / 2, y, font, flags);
}

int draw_number_box_centred(int surface, int n, int x, int y, int box_w, int font, int flags) {
  const int h = box_height(font);
  const int left = x - box_w / 2;
  restore_rect(surface, left, y, box_w, h, 4);
  const int result = draw_number_centred(surface, n, x, y, font, flags & ~1);
  if (flags & 1) present_rect(surface, left, y, box_w, h);
  return result;
}

int draw_string_resource(int surface, int id, int x, int y, int font, int flags) {
  return draw_string(surface, string_resource(id), x, y, font, flags);
}
