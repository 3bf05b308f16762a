// Frames on a sheet: frame i of frame_width x frame_height pixels sits at
// column i % frames_per_row, row i / frames_per_row of a picture whose
// pitch is its width. Shared by the sheet readers and writers.
#pragma once
#include <cstdint>

#include "gfx/image_reader.h"

// True when every one of the frame_count frames lies inside the picture.
inline bool sheet_geometry_fits(const image_info& info) {
  const std::int64_t fw = info.frame_width, fh = info.frame_height, per_row = info.frames_per_row;
  const std::int64_t count = info.frame_count;
  if (fw <= 0 || fh <= 0 || per_row <= 0 || count < 0 || info.width <= 0 || info.height <= 0) return false;
  if (per_row * fw > info.width) return false;
  return (count + per_row - 1) / per_row * fh <= info.height;
}

// Top-left pixel of frame i (the geometry must fit).
inline std::uint16_t* sheet_frame(const image_info& info, std::int32_t i) {
  const std::int64_t col = i % info.frames_per_row, row = i / info.frames_per_row;
  return info.pixels + row * info.frame_height * info.width + col * info.frame_width;
}
