// Files of the image library's formats: FLF animations from an encoder of
// the generator's own (the library has no FLF writer), font sheets for SFF
// fonts, and the sample pictures of a game folder, written through the
// library's writers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/image_reader.h"
#include "tools/art/graphics.h"

namespace gen {

// An FLF animation of frames of fw x fh pixels; frame i is coded as chunk
// types[i]: 0 the pixels, 1 runs and literals, 2 skips and copies of what
// changed since the frame before, 64 indices through a palette chunk of the
// frame's own colours (at most 256 of them).
bytes flf_file(int fw, int fh, const std::vector<std::vector<std::uint16_t>>& frames, const std::vector<int>& types);
// Frame i of a small animation: a gradient with a square that moves.
std::vector<std::uint16_t> flf_pattern_frame(int fw, int fh, int i);

// Fills `sheet` with a font sheet of `count` glyphs of cw x ch,
// 640 / cw a row, on a 640-wide sheet whose first pixel is the background
// 0x3E0, and returns its description (pixels pointing into `sheet`). The
// glyph of code c (frame c - 32) has grey ink in columns 2 to 8 + c % 8 and
// rows 3 to ch - 3; the frame of code 32 (the space) is empty.
image_info font_glyph_sheet(std::vector<std::uint16_t>& sheet, int cw, int ch, int count);

// The library's sample files below dir/images: a BMP, a VGK sheet with its
// geometry, an SFF font, a raw dump and an FLF animation.
bool write_image_samples(const std::string& dir);

// One folder of seed inputs per fuzz target below dir: valid files of each
// kind and a few cut ones.
bool write_fuzz_seeds(const std::string& dir);

}  // namespace gen
