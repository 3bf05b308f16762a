// SFF fonts: a 69784-byte header of metric tables followed by the glyph
// bitmaps, one byte a pixel (0 background, else a grey level + 1), the
// glyph of character code c at index c - 32.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "gfx/image_reader.h"

constexpr std::size_t sff_header_size = 69784;
constexpr std::uint32_t sff_max_cell_height = 200;
constexpr std::int32_t sff_max_glyphs = 256;

// The header's fields; encode_sff_header lays them out at their offsets.
struct sff_header {
  std::array<std::uint8_t, 256> code_map{};        // 824: glyph index of each character code
  std::array<std::uint8_t, 256> identity_map{};    // 1080: each code maps to itself
  std::array<std::uint8_t, 65536> pair_spacing{};  // 1336: [left code x 256 + right code]
  std::array<std::uint8_t, 256> widths{};          // 66872: glyph widths by code
  std::uint32_t baseline = 0;                      // 67640
  std::uint32_t cell_width = 0;                    // 67644
  std::uint32_t cell_height = 0;                   // 67648
  std::uint32_t glyph_count = 0;                   // 67652
};

// The one header in memory: build_font_metrics fills it, write_sff writes it.
extern sff_header sff_font_header;

// The header as the file holds it, the fixed fields included.
std::vector<std::uint8_t> encode_sff_header(const sff_header& h);

// Glyph bytes of a sheet: the sheet's first pixel is the background; each
// of frame_count frames becomes frame_width x frame_height bytes, rows top
// to bottom, 0 for the background and (average of the three channels) x 8 + 1
// for any other pixel. Frames outside the sheet give 0 bytes.
std::vector<std::uint8_t> sheet_to_glyph_bytes(const image_info& info);

// Fills sff_font_header's tables from glyph bytes (null: made from the sheet
// in `info`) and the frame geometry: widths, pair spacing, baseline, code maps.
// glyph_bytes must hold frame_count glyphs. 1, or 0 for a geometry without glyphs.
int build_font_metrics(const std::uint8_t* glyph_bytes, const image_info* info);
