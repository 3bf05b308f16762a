// An RGB picture written as a PNG file: the desktop's shots, and pictures
// of drawn buffers that tests keep.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

// w x h pixels 0x00RRGGBB, row after row; false when it cannot be written
// (why noted as a file call's: plat::first_file_error).
bool write_png_rgb(const std::string& path, const std::uint32_t* pixels, int w, int h);

}  // namespace plat
