// Text of the layer's own boxes and captions: DejaVu Sans through SDL2_ttf,
// the same in both backends (no video needed). Texts arrive as Windows-1252.
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cstring>
#include "platform/wm_internal.h"

namespace plat::wm {
namespace {

// Measures and draws text for the boxes. font opens both faces at size 12 on first use and keeps
// them; text is turned into UTF-8 before it reaches SDL_ttf. Without a font, the measuring calls
// return estimates so that layouts still get a size, while draw_text_rgb draws nothing.
TTF_Font* g_regular = nullptr;
TTF_Font* g_bold = nullptr;
bool g_tried = false;

const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                 "/usr/local/share/fonts/"};

// The first directory that yields the file wins; null if none does.
TTF_Font* open_font(const char* file) {
  for (const char* dir : kFontDirs) {
    std::string path = std::string(dir) + file;
    if (TTF_Font* f = TTF_OpenFont(path.c_str(), 12)) return f;
  }
  return nullptr;
}

TTF_Font* font(bool bold) {
  if (!g_tried) {
    // Set before the attempt, so a failure is remembered and not retried for every text.
    g_tried = true;
    if (TTF_WasInit() || TTF_Init() == 0) {
      g_regular = open_font("DejaVuSans.ttf");
      g_bold = open_font("DejaVuSans-Bold.ttf");
      // Bold falls back to the regular face, but regular does not fall back to bold.
      if (!g_bold) g_bold = g_regular;
    }
  }
  return bold ? g_bold : g_regular;
}

// Code points of Windows-1252's 0x80..0x9F block; the other bytes are their own.
const std::uint16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                 0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

}  // namespace

// Table values stay below 0x10000, so three bytes are enough. Byte 0x80 becomes 0x20AC and is
// written as E2 82 AC.
std::string cp1252_to_utf8(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    std::uint32_t cp = c;
    if (c >= 0x80 && c < 0xA0) cp = kHigh[c - 0x80];
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Searches the same table backwards; -1 means that the code page has no such character.
int unicode_to_cp1252(std::uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp < 0x100)) return int(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return 0x80 + i;
  return -1;
}

int text_width(const std::string& text, bool bold) {
  TTF_Font* f = font(bold);
  // Seven pixels a byte stand in when there is no font; an empty text gives 0.
  if (!f || text.empty()) return int(text.size()) * 7;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, cp1252_to_utf8(text).c_str(), &w, &h) != 0) return int(text.size()) * 7;
  return w;
}

int text_height() {
  TTF_Font* f = font(false);
  return f ? TTF_FontHeight(f) : 14;
}

void draw_text_rgb(std::uint32_t* dst, int dst_w, int dst_h, int x, int y, const std::string& text,
                   std::uint32_t colour, bool bold, const Rect* clip) {
  // The clip is cut to the destination, so the pixel index below stays within dst even when x or y
  // is negative.
  Rect c{0, 0, dst_w, dst_h};
  if (clip)
    c = Rect{std::max(0, clip->left), std::max(0, clip->top), std::min(dst_w, clip->right),
             std::min(dst_h, clip->bottom)};
  TTF_Font* f = font(bold);
  if (!f || text.empty()) return;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, cp1252_to_utf8(text).c_str(), white);
  if (!s) return;
  // In this format each pixel is one 32-bit word with its alpha in the top byte, as the loop reads
  // it.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!conv) return;
  SDL_LockSurface(conv);
  const int cr = int(colour >> 16) & 255, cg = int(colour >> 8) & 255, cb = int(colour) & 255;
  for (int row = 0; row < conv->h; ++row) {
    int dy = y + row;
    if (dy < c.top || dy >= c.bottom) continue;
    // Rows are pitch bytes apart, which can be more than four times the width.
    const std::uint32_t* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(conv->pixels) +
                                                                      row * conv->pitch);
    for (int col = 0; col < conv->w; ++col) {
      int dx = x + col;
      if (dx < c.left || dx >= c.right) continue;
      int a = int(src[col] >> 24);
      if (a == 0) continue;
      std::uint32_t& d = dst[size_t(dy) * size_t(dst_w) + size_t(dx)];
      int dr = int(d >> 16) & 255, dg = int(d >> 8) & 255, db = int(d) & 255;
      // Blends by alpha; the 127 rounds to the nearest value. Black with alpha 128 over 192 gives
      // (192 * 127 + 127) / 255 = 96.
      dr = (cr * a + dr * (255 - a) + 127) / 255;
      dg = (cg * a + dg * (255 - a) + 127) / 255;
      db = (cb * a + db * (255 - a) + 127) / 255;
      // The top byte of the result is zero, whatever it held before.
      d = (std::uint32_t(dr) << 16) | (std::uint32_t(dg) << 8) | std::uint32_t(db);
    }
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
}

}  // namespace plat::wm
