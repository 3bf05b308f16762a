// The image-file reader: recognises a picture file (PCX, TGA, BMP, FLF
// animation, SFF font, VGK sheet with its ".vgd" geometry, or raw 16-bit
// pixels as the fallback), decodes it into 16-bit 5-5-5 pixels and places it
// into a target buffer, unscaled with the colour key or stretched.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include "platform/types.h"

enum : std::int32_t {
  IMAGE_RAW = 0,
  IMAGE_PCX = 1,
  IMAGE_TGA = 2,
  IMAGE_FLF = 3,
  IMAGE_VGK = 4,
  IMAGE_BMP = 5,
  IMAGE_SFF = 6,
};

// Largest picture the reader decodes (pixels); a larger one counts as no memory.
constexpr std::int64_t max_image_pixels = 16 * 1024 * 1024;
// Widest and tallest picture: texture coordinates keep 16 bits.
constexpr std::int32_t max_image_side = 65535;
// Bytes of a file the probe looks at: the SFF header, the largest any test needs.
constexpr std::size_t image_probe_bytes = 69784;

struct image_info {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bits_per_pixel = 0;
  std::int32_t format = IMAGE_RAW;
  std::array<std::uint32_t, 256> palette{};
  std::array<std::uint16_t, 256> palette555{};
  std::uint16_t* pixels = nullptr;          // width x height, filled with 0x8000 before decoding
  const std::uint8_t* file_data = nullptr;  // the whole file
  std::uint32_t file_size = 0;
  std::int32_t frame_width = 0, frame_height = 0, frame_count = 0, frames_per_row = 0;
};

enum : int { IMAGE_NEW_BUFFER = 1, IMAGE_STRETCH_TO_TARGET = 2 };

// 1 when the file could be opened (every such file is recognised, raw being
// the fallback), 0 when not. A header the reader cannot use leaves the
// picture 0 x 0, which load_image refuses.
int probe_image_file(const char* name, std::int32_t* format, image_info* info);
// The probe on the first bytes of a file already in memory (at most
// image_probe_bytes of them are looked at); `name` gives the extension.
// A VGK sheet comes out with the geometry it has without a sidecar.
std::int32_t probe_image_bytes(const std::uint8_t* head, std::size_t n, std::int64_t file_size, const char* name,
                               image_info* info);
// A VGK sheet's geometry from the bytes of its ".vgd" sidecar.
void apply_vgk_geometry(const std::uint8_t* vgd, std::size_t n, image_info* info);
// The sidecar's name: the sheet's name with its last character replaced by "d".
bool vgk_geometry_name(const char* sheet_name, char* out, std::size_t out_size);

// True when the probed picture has a size the reader decodes (sides of 1 to
// 65535, at most max_image_pixels).
bool usable_image_size(const image_info& info);
// A buffer of the picture's size filled with 0x8000 (transparent), or null
// when the size is not usable or there is no memory. Free with free_image_buffer.
std::uint16_t* new_image_buffer(const image_info& info);
void free_image_buffer(std::uint16_t* buffer);
// Sets n pixels to 0x8000 (transparent).
void fill_transparent(std::uint16_t* pixels, std::size_t n);

// Decodes into a target of target_w x target_h pixels (the width is its
// pitch) at `placement` {x0, y0, x1, y1} (x1 or y1 0: the picture's own
// size), stretched when the sizes differ; flag 2 stretches over the whole
// target; flag 1 decodes into a new buffer stored through new_buffer (free
// it with free_image_buffer). 1, or 0 on failure with the target untouched.
int load_image(std::uint16_t* target, int target_w, int target_h, const char* name, const plat::Rect* placement,
               const plat::Rect* clip, int flags, std::uint16_t** new_buffer = nullptr);
// The same into a surface (100 the back buffer, 0 to 34 a window's front surface, raw rows).
int load_image_into_window(int surface, std::uint16_t** buffer_out, const char* name, const plat::Rect* placement,
                           int flags);

// The decoders: each takes the probed image_info with file_data, file_size
// and pixels (width x height) set. 1, or 0 for a variant they refuse or a
// header they cannot use. Pixels the file does not give stay as they were.
int decode_image(image_info* info);  // the decoder of info->format
int decode_raw(image_info* info);
int decode_pcx(image_info* info);
int decode_tga(image_info* info);
int decode_vgk(image_info* info);
int decode_bmp(image_info* info);
int decode_sff(image_info* info);
int decode_flf(image_info* info);

// The format code of a name's extension (the text after its first "."):
// "tga" 2, "pcx" 1, "vgk" 4, "flf" 3, "bmp" 5, "sff" 6, any case. 0 when
// there is no "." or no match.
int format_from_extension(const char* name, std::int32_t* format);
