// PCX pictures (version 5, run-length coded, one plane of 8-bit indices,
// palette in the last 768 bytes) and the loader that draws them.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr std::size_t pcx_header_size = 128;
constexpr std::size_t pcx_palette_size = 768;

struct pcx_header_info {
  std::int32_t width = 0;        // xmax + 1 (may be 0 or less)
  std::int32_t height = 0;       // ymax + 1
  std::int32_t stored_width = 0; // bytes a coded row holds: bytes per line, at least width
};

// False for a file shorter than header + palette or of another version.
bool read_pcx_header(const std::uint8_t* file, std::size_t size, pcx_header_info* out);

// Where and how much of a picture is drawn into a target of `pitch` pixels
// a row and `target_rows` rows.
struct pcx_placement {
  std::uint16_t* target = nullptr;
  std::int32_t pitch = 0;
  std::int32_t target_rows = 0;
  std::int32_t x = 0, y = 0;    // top-left of the picture, may be negative
  std::int32_t rows = 0;        // rows of the picture drawn
  std::int32_t columns = 0;     // columns of each row drawn
  bool index0_keyed = true;     // index 0 leaves the target as it is
};

// Decodes the coded rows through `table` (index 0 leaves the target as it
// is unless the placement says otherwise). Every row is decoded to its stored width so the stream stays
// aligned; a run passing the row's end loses its surplus; writes are cut to
// the target; decoding stops where the palette begins.
void decode_pcx_rows(const std::uint8_t* file, std::size_t size, const pcx_header_info& info,
                     const pcx_placement& place, const std::uint16_t* table);

// Entries 10 to 245 of the trailing palette as 5-5-5 colours into table.
void pcx_palette_to_555(const std::uint8_t* file, std::size_t size, std::uint16_t* table);

// Placement flags of load_pcx_picture.
enum : int {
  PCX_NO_PRESENT = 0x04,
  PCX_KEEP_PALETTE = 0x10,
  PCX_RIGHT = 0x0100,
  PCX_AT_XY = 0x0200,
  PCX_BOTTOM_RIGHT = 0x0800,
  PCX_BOTTOM_LEFT = 0x1000,
  PCX_CENTRE_ACROSS = 0x2000,
  PCX_CENTRE_DOWN = 0x4000,
};

// Draws a picture file into a surface (100/101 the back buffer, 0 to 34 a
// window below its caption); unless 0x10 its palette becomes the colour
// table and the game palette. 1, or 0 (missing file: error box).
int load_pcx_picture(int surface, const char* path, int x, int y, int flags);
