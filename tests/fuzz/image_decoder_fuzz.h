// One image decoder on the fuzzer's bytes: probed as a file named `name`
// (its extension counts), decoded into a buffer of the probed size.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gfx/image_reader.h"

inline void fuzz_decoder(const std::uint8_t* data, std::size_t n, const char* name, std::int32_t format,
                         int (*decoder)(image_info*), const std::uint8_t* vgd = nullptr, std::size_t vgd_n = 0) {
  image_info info;
  if (probe_image_bytes(data, n, std::int64_t(n), name, &info) != format) return;
  if (vgd != nullptr) apply_vgk_geometry(vgd, vgd_n, &info);
  std::uint16_t* pixels = new_image_buffer(info);
  if (pixels == nullptr) return;
  info.file_data = data;
  info.file_size = std::uint32_t(n);
  info.pixels = pixels;
  decoder(&info);
  free_image_buffer(pixels);
}

#define KSN_IMAGE_DECODER_TARGET(NAME, FORMAT, DECODER)                              \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) { \
    fuzz_decoder(data, n, NAME, FORMAT, DECODER);                                 \
    return 0;                                                                     \
  }
