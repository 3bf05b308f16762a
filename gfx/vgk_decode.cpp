// VGK sheets: headerless frames of 16-bit pixels, one after another, laid
// out on a sheet as their ".vgd" geometry says.
#include <algorithm>

#include "gfx/byte_reader.h"
#include "gfx/image_reader.h"
#include "gfx/sheet_frames.h"

int decode_vgk(image_info* info) {
  if (info->file_data == nullptr || info->pixels == nullptr) return 0;
  if (!sheet_geometry_fits(*info)) return 0;
  const std::int64_t fw = info->frame_width, fh = info->frame_height;
  const std::uint64_t frame_bytes = std::uint64_t(fw * fh) * 2;
  for (std::int32_t i = 0; i < info->frame_count; ++i) {
    const std::uint64_t at = frame_bytes * std::uint64_t(i);
    if (at >= info->file_size) break;
    const std::uint8_t* src = info->file_data + at;
    const std::int64_t pixels = std::int64_t(std::min<std::uint64_t>(frame_bytes, info->file_size - at) / 2);
    std::uint16_t* dst = sheet_frame(*info, i);
    for (std::int64_t k = 0; k < pixels; ++k) dst[(k / fw) * info->width + k % fw] = le16_at(src + 2 * k);
  }
  return 1;
}
