// The image-file reader: recognises a picture file, decodes it into 16-bit
// 5-5-5 pixels and places it into a target buffer, unscaled with the colour
// key or stretched. Only the TGA decoder is built so far; load_image answers
// 0 for the other formats.
#pragma once
#include <array>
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
// the fallback), 0 when not.
int probe_image_file(const char* name, std::int32_t* format, image_info* info);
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
void free_image_buffer(std::uint16_t* buffer);

int decode_tga(image_info* info);
