// Writers of the picture formats the graphics code reads, shared by the
// generator and the tests' fixtures.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/art.h"

namespace gen {

using bytes = std::vector<std::uint8_t>;

// The pictures' palette, the art palette of art/art.h: 256 x (red, green,
// blue); entry 10 is (255, 128, 7).
std::array<std::uint8_t, 768> picture_palette();

// A version-5 run-length coded PCX of 8-bit indices (rows of w bytes), with
// the palette at the end; rows are stored padded to an even width.
bytes pcx_file(int w, int h, const std::vector<std::uint8_t>& pixels, const std::array<std::uint8_t, 768>& palette);
// A w x h index pattern: index (x + 3 y) % 256, with index 0 in a few places.
std::vector<std::uint8_t> pcx_pattern(int w, int h);

// TGA files. 16-bit pixels are 5-5-5 with bit 15 marking a transparent pixel.
enum class tga_order { bottom_up, top_down };
bytes tga16_file(int w, int h, const std::vector<std::uint16_t>& pixels, tga_order order, bool run_length);
// 24-bit (blue, green, red) uncompressed.
bytes tga24_file(int w, int h, const std::vector<std::uint32_t>& rgb, tga_order order);
// A deterministic w x h 5-5-5 pattern with some keyed (bit 15) pixels.
std::vector<std::uint16_t> tga_pattern(int w, int h, int seed);

// A font sheet: 255 glyphs of cell_w x cell_h indices; glyph g is code g + 32.
bytes font_sheet(int cell_w, int cell_h, int font, std::uint8_t colour);
// The calligraphic sheet of the headers (".\vgk\calig.vgk", 20 x 31 cells):
// light letters in a dark outline, legible on parchment and on wood alike.
constexpr std::uint8_t calig_ink = ramp_yellow + 7, calig_outline = ramp_wood + 0;
bytes calig_sheet();

// The pieces of the game screen's frame: the side strip, its corner, the
// full side, the bottom and side tiles (raw 16-bit sheets in ".\16bitvgk\",
// 8-bit ones in ".\pcx\" for the 256-colour program; write_graphics writes
// them with the 256-colour bottom pictures): dark planks whose grain differs
// from frame to frame, so a test can tell which piece and frame covers a
// pixel; the corner's top row is of the transparent colour.
enum frame_piece { PIECE_SIDE, PIECE_CORNER, PIECE_FULLSIDE, PIECE_BOTTOM_TILE, PIECE_SIDE_TILE, PIECE_COUNT };

struct frame_piece_info {
  const char* name;  // file name without folder
  int w, h, frames;
};
const frame_piece_info& frame_piece_of(frame_piece piece);

// The 16-bit colour at (x, y) of a frame, 992 (the key) in the holes.
std::uint16_t frame_piece_pixel(frame_piece piece, int frame, int x, int y);
// The 8-bit index at (x, y), 0 in the holes.
std::uint8_t frame_piece_index(frame_piece piece, int frame, int x, int y);

// The bottom panel of the game screen, w x 34 (".\tga\bottom.tga" and
// ".\pcx\bottom.pcx" 600 wide, the "bottom2" ones 750): planks with a
// light box where the status line is written, as indices and in 5-5-5.
struct panel_box {
  int x0, y0, x1, y1;  // x1 and y1 excluded
};
constexpr panel_box status_box{8, 8, 215, 30};
std::vector<std::uint8_t> bottom_panel_indices(int w);
std::vector<std::uint16_t> bottom_panel_pixels(int w);

}  // namespace gen
