// Text files drawn with the bitmap fonts, the wrapped message text, the
// parchment and the highlight colour swap.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "gfx/blitters.h"
#include "gfx/colour_table.h"
#include "gfx/fills.h"
#include "gfx/surface_target.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/files.h"
#include "ui/message_window.h"
#include "world/level_start.h"

namespace {

constexpr char filler = char(131);  // takes no room when drawn
constexpr int hero_name_length = 20;

// Up to max bytes of the file, from the current folder or else the install folder; -1 when neither opens.
int read_text_file(const char* path, char* buffer, int max) {
  plat::Hfile f = plat::file_open(path, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (f == nullptr && !install_folder.empty())
    f = plat::file_open(install_folder + path, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (f == nullptr) return -1;
  std::uint32_t done = 0;
  if (!plat::file_read(f, buffer, std::uint32_t(max), &done)) done = 0;
  plat::file_close(f);
  return int(done);
}

// Joins the file's lines and expands "%0" to "%4" into out (at most
// text_file_max bytes and a terminator). Returns the length.
int join_lines(const char* in, int n, char* out) {
  int o = 0;
  for (int i = 0; i < n && in[i] != 0 && o < text_file_max; ++i) {
    const char c = in[i];
    if (c == '\r') continue;
    if (c == '\n') {
      if (!(i + 1 < n && in[i + 1] == ' ')) out[o++] = ' ';
      continue;
    }
    if (c == '%' && i + 1 < n && in[i + 1] >= '0' && in[i + 1] <= '4') {
      const char* name = hero_name + (in[i + 1] - '0') * hero_name_length;
      for (int k = 0; k < hero_name_length && name[k] != 0 && o < text_file_max; ++k) out[o++] = name[k];
      ++i;
      continue;
    }
    out[o++] = c;
  }
  out[o] = 0;
  return o;
}

// Breaks lines at blanks once the glyph widths reach the width. A word
// wider than the line is not broken inside: the next blank breaks it.
void wrap_lines(char* text, int len, int font, int wrap_width) {
  int w = 0, line_start = 0;
  bool break_at_next_blank = false;
  // Every break lies past the one before it, so the re-measuring ends.
  for (int i = 0; i < len; ++i) {
    const char c = text[i];
    if (c == '~') {
      w = 0;
      line_start = i + 1;
      break_at_next_blank = false;
      continue;
    }
    if (c == ' ' && w == 0) {
      text[i] = filler;
      continue;
    }
    if (c == ' ' && break_at_next_blank) {
      text[i] = '~';
      w = 0;
      line_start = i + 1;
      break_at_next_blank = false;
      continue;
    }
    // Without a width the text is measured but never broken, so its blanks stay.
    w += glyph_width(static_cast<unsigned char>(c), font);
    if (wrap_width <= 0 || w < wrap_width || break_at_next_blank) continue;
    int j = i;
    while (j >= line_start && text[j] != ' ') --j;
    if (j < line_start) {
      break_at_next_blank = true;
      continue;
    }
    text[j] = '~';
    w = 0;
    line_start = j + 1;
    i = j;  // measure the moved word again on the new line
  }
}

// Moves the pen over one character as draw_text does; the right edge of the
// glyph's cell, or the pen for a character that draws nothing.
int pen_over(unsigned char c, int font, int* pen) {
  if (c == static_cast<unsigned char>(filler) || c == '^' || c == '~' || c == 0) return *pen;
  if (c == ' ') {
    *pen += 5;
    return *pen;
  }
  if (c < 32) return *pen;
  const bool calligraphic = font >= 4 && font <= 6;
  *pen -= glyph_lead(c, font);
  const int right = *pen + (calligraphic ? 20 : 16);
  *pen += glyph_width(c, font);
  return right;
}

// The furthest right a line reaches, from the pen at the space at `text`,
// once that space and the word after it are drawn.
int word_reach(const char* text, int n, int font, int pen) {
  int reach = pen;
  for (int k = 0; k < n && text[k] != 0 && text[k] != '~' && (k == 0 || text[k] != ' '); ++k)
    reach = std::max(reach, pen_over(static_cast<unsigned char>(text[k]), font, &pen));
  return reach;
}

}  // namespace

void layout_text_file(const char* in, int n, char* out, int font, int wrap_width) {
  const int len = join_lines(in, n, out);
  wrap_lines(out, len, font, wrap_width);
}

int show_text_file(const char* path, int x, int y, int font, int surface, int wrap_width) {
  // Both buffers hold a terminator after the most a file gives.
  std::vector<char> raw(text_file_max + 1, 0), copy(text_file_max + 1, 0);
  if (!read_data_file(path, raw.data(), text_file_max)) return 0;
  std::fill(raw.begin(), raw.end(), 0);
  const int n = read_text_file(path, raw.data(), text_file_max);
  if (n < 0) return 0;
  if (wrap_width == -1) {
    for (int i = 0; i < n; ++i) {
      if (raw[std::size_t(i)] == 26) {
        raw[std::size_t(i)] = 0;
        break;
      }
      if (raw[std::size_t(i)] == '\r') raw[std::size_t(i)] = filler;
      else if (raw[std::size_t(i)] == '\n') raw[std::size_t(i)] = '~';
    }
    draw_string(surface, raw.data(), x, y, font, 0);
    return 1;
  }
  layout_text_file(raw.data(), n, copy.data(), font, wrap_width);
  draw_string(surface, copy.data(), x, y, font, 0);
  return 1;
}

int text_file_lines(const char* path, int font, int wrap_width) {
  std::vector<char> raw(text_file_max + 1, 0), copy(text_file_max + 1, 0);
  const int n = read_text_file(path, raw.data(), text_file_max);
  if (n <= 0) return 0;
  layout_text_file(raw.data(), n, copy.data(), font, wrap_width);
  // Counted as drawing breaks lines: a break that ends the text opens no
  // line, and a "~" right after a break is a glyph.
  int lines = 1;
  bool after_break = false;
  for (std::size_t i = 0; copy[i] != 0; ++i) {
    const bool breaks = !after_break && copy[i] == '~';
    if (breaks && copy[i + 1] != 0) ++lines;
    after_break = breaks;
  }
  return lines;
}

std::string text_file_words(const char* path) {
  std::vector<char> raw(text_file_max + 1, 0), copy(text_file_max + 1, 0);
  const int n = read_text_file(path, raw.data(), text_file_max);
  if (n < 0) return {};
  layout_text_file(raw.data(), n, copy.data(), 0, 0);
  return copy.data();
}

void wrap_text_in_place(char* text, int size, int font, int wrap_width, int room) {
  const int end = std::min(size, 300);
  int sum = 0, pen = 0;  // the line's width as measured, and as draw_text moves the pen
  for (int i = 0; i < end && text[i] != 0; ++i) {
    const char c = text[i];
    if (c == '~') {
      sum = pen = 0;
      continue;
    }
    // A line may run a word past the width; one that would run past the
    // surface breaks before that word instead.
    if (c == ' ' && (sum >= wrap_width || (room > 0 && sum > 0 && word_reach(text + i, end - i, font, pen) > room))) {
      text[i] = '~';
      sum = pen = 0;
      continue;
    }
    sum += glyph_width(static_cast<unsigned char>(c), font);
    pen_over(static_cast<unsigned char>(c), font, &pen);
  }
}

void draw_wrapped_message_text(int x, int y, int font, int surface, int wrap_width) {
  message_text[message_text_size - 1] = 0;
  // A window draws a glyph that reaches one column past its edge.
  surface_extent e;
  const int room = resolve_extent(surface, true, &e) ? e.width + (e.window ? 1 : 0) - x : 0;
  wrap_text_in_place(message_text, message_text_size, font, wrap_width, room);
  draw_string(surface, message_text, x, y, font, 0);
}

void draw_parchment(int x, int y, int w, int h) {
  constexpr int parch_w = 150, parch_h = 500;
  std::vector<std::uint8_t> parch(std::size_t(parch_w * parch_h), 0);
  if (!read_data_file(string_resource(3003), parch.data(), std::uint32_t(parch.size()))) return;
  blit_window_of_frame8(surface_main_view, 0, x, y, parch_w, 350, std::min(w, parch_w), std::min(h, parch_h),
                        parch.data());
}
