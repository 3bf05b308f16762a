// The drawing substrate: bitmap sections, memory device contexts, copies and
// stretches, pens, brushes, lines, palettes and the system palette.
// Pixels of a 16-bit section are 5-5-5 (bit 15 unused); rows are padded to 4
// bytes; a section is top-down when created with a negative height.
#pragma once
#include <array>
#include <cstdint>
#include "platform/types.h"

namespace plat {

struct RgbQuad {
  std::uint8_t blue = 0, green = 0, red = 0, reserved = 0;
};

struct PaletteEntry {
  std::uint8_t red = 0, green = 0, blue = 0, flags = 0;  // flags: PC_*
};
enum : std::uint8_t { PC_RESERVED = 0x01, PC_EXPLICIT = 0x02, PC_NOCOLLAPSE = 0x04 };

struct BitmapInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;         // negative: top-down rows
  std::uint16_t bit_count = 16;    // 16 or 8
  std::uint32_t colours_used = 0;  // entries of `colours` given (8-bit sections), 0 means 256
  std::array<RgbQuad, 256> colours{};
};

struct BitmapDesc {
  std::int32_t width = 0;
  std::int32_t height = 0;       // always positive
  std::int32_t width_bytes = 0;  // bytes per row, padded to 4
  std::uint16_t bits_pixel = 0;
  void* bits = nullptr;
};

// Rows of a section are padded to 4 bytes.
constexpr std::int32_t dib_row_bytes(std::int32_t width, int bits) { return ((width * bits + 31) / 32) * 4; }

// ---- raster operations ----
enum : std::uint32_t {
  ROP_SRCCOPY = 0x00CC0020,
  ROP_PATCOPY = 0x00F00021,
  ROP_BLACKNESS = 0x00000042,
  ROP_WHITENESS = 0x00FF0062,
  ROP_DSTINVERT = 0x00550009,
};

// ---- pen styles and stock objects ----
enum : int { PEN_SOLID = 0, PEN_DASH = 1, PEN_DOT = 2, PEN_NULL = 5 };
enum : int {
  STOCK_WHITE_BRUSH = 0,
  STOCK_BLACK_BRUSH = 4,
  STOCK_NULL_BRUSH = 5,
  STOCK_WHITE_PEN = 6,
  STOCK_BLACK_PEN = 7,
  STOCK_DEFAULT_PALETTE = 15,
};

// ---- device capabilities ----
enum : int {
  CAPS_BITSPIXEL = 12,
  CAPS_PLANES = 14,
  CAPS_NUMCOLORS = 24,
  CAPS_RASTERCAPS = 38,
  CAPS_SIZEPALETTE = 104,
  CAPS_NUMRESERVED = 106,
};
enum : int { RC_PALETTE = 0x0100 };

// ---- system palette use ----
enum : unsigned { SYSPAL_STATIC = 1, SYSPAL_NOSTATIC = 2 };

// ---- device contexts and objects ----
Hdc create_compatible_dc(Hdc dc);  // null dc: compatible with the screen
bool delete_dc(Hdc);
// Returns the object previously selected of the same kind, null on failure.
Hgdiobj select_object(Hdc, Hgdiobj);
bool delete_object(Hgdiobj);  // fails while the object is selected into a DC
Hgdiobj get_stock_object(int);
bool get_bitmap(Hgdiobj, BitmapDesc* out);  // false when not a bitmap
int get_device_caps(Hdc, int index);

// A bitmap section (16 or 8 bits); *bits receives its pixels. The dc gives
// nothing but compatibility and may be null.
Hbitmap create_dib_section(Hdc dc, const BitmapInfo& info, void** bits);
// Writes entries of an 8-bit section's colour table (the one selected into dc).
unsigned set_dib_color_table(Hdc dc, unsigned start, unsigned count, const RgbQuad* colours);
unsigned get_dib_color_table(Hdc dc, unsigned start, unsigned count, RgbQuad* colours);

// ---- transfers ----
bool bit_blt(Hdc dst, int x, int y, int w, int h, Hdc src, int sx, int sy, std::uint32_t rop);
bool stretch_blt(Hdc dst, int x, int y, int w, int h, Hdc src, int sx, int sy, int sw, int sh, std::uint32_t rop);
bool pat_blt(Hdc, int x, int y, int w, int h, std::uint32_t rop);

// ---- pens, brushes, lines, fills ----
Hpen create_pen(int style, int width, ColorRef colour);
Hbrush create_solid_brush(ColorRef colour);
bool move_to(Hdc, int x, int y, Point* previous);
bool line_to(Hdc, int x, int y);  // leaves out the end point
// Right and bottom edges exclusive; the brush may also be a system colour
// index + 1, standing for a brush of that colour.
int fill_rect(Hdc, const Rect& r, Hbrush brush);
bool rectangle(Hdc, int left, int top, int right, int bottom);  // current pen outline, current brush inside
// The ellipse inside the box (right and bottom exclusive): current brush
// inside, current pen outline (styled pens draw it solid).
bool ellipse(Hdc, int left, int top, int right, int bottom);
ColorRef set_pixel(Hdc, int x, int y, ColorRef colour);
ColorRef get_pixel(Hdc, int x, int y);
// The points of a line from (x1, y1) to (x2, y2), end point left out, as the
// line primitive of the image library expects.
using LineDdaProc = void (*)(int x, int y, void* user);
bool line_dda(int x1, int y1, int x2, int y2, LineDdaProc proc, void* user);

// ---- clipping: rectangular regions ----
enum : int { REGION_ERROR = 0, REGION_NULL = 1, REGION_SIMPLE = 2 };
Hgdiobj create_rect_rgn(int left, int top, int right, int bottom);  // right and bottom exclusive
// Copies the region into the DC as its clip (null: no clip). Drawing into the
// DC stays inside it; the source side of a copy is not clipped.
int select_clip_rgn(Hdc, Hgdiobj region);

// ---- palettes ----
Hpalette create_palette(const PaletteEntry* entries, unsigned count);
Hpalette select_palette(Hdc, Hpalette, bool force_background);  // previous palette, null on failure
// Number of hardware palette entries changed. Only a window or screen DC on
// the palette display realises: each entry goes to the hardware slot of its
// own number, the 20 static colours staying unless the use is no-static
// (then black and white stay).
unsigned realize_palette(Hdc);
unsigned get_palette_entries(Hpalette, unsigned start, unsigned count, PaletteEntry* out);
unsigned set_palette_entries(Hpalette, unsigned start, unsigned count, const PaletteEntry* in);
unsigned get_nearest_palette_index(Hpalette, ColorRef colour);
unsigned get_system_palette_entries(Hdc, unsigned start, unsigned count, PaletteEntry* out);
unsigned set_system_palette_use(Hdc, unsigned use);  // previous use
unsigned get_system_palette_use(Hdc);
// The 19 system colours (indexes 0..18).
ColorRef get_sys_color(int index);
bool set_sys_colors(int count, const int* indexes, const ColorRef* colours);

// Maps a colour to 5-5-5 by the top five bits of each channel (the high
// colour display's rule, palette-relative colours included).
constexpr std::uint16_t colour_to_555(ColorRef c) {
  return std::uint16_t(((c & 0xF8) << 7) | (((c >> 8) & 0xF8) << 2) | (((c >> 16) & 0xF8) >> 3));
}

}  // namespace plat
