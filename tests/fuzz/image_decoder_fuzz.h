// One image decoder on the fuzzer's bytes: probed as a file named `name`
// (its extension counts), decoded into a buffer of the probed size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gfx/image_reader.h"

inline void fuzz_decoder(const std::uint8_t* data, std::size_t n, const char* name, std::int32_t format,
                         int (*decoder)(image_info*), const std::uint8_t* vgd = nullptr, std::size_t vgd_n = 0) {
  image_info info;
  if (probe_image_bytes(data, n, std::int64_t(n), name, &info) != format) return;
  if (vgd != nullptr) apply_vgk_geometry(vgd, vgd_n, &info);
  // The buffer comes zeroed from calloc rather than marked untouched by
  // new_image_buffer: a large one then costs only the pages the decoder
  // writes, where marking it touched every page of up to 32 MB per input.
  // The decoders only write to it.
  if (!usable_image_size(info)) return;
  auto* pixels = static_cast<std::uint16_t*>(std::calloc(std::size_t(info.width) * std::size_t(info.height), 2));
  if (pixels == nullptr) return;
  info.file_data = data;
  info.file_size = std::uint32_t(n);
  info.pixels = pixels;
  decoder(&info);
  std::free(pixels);
}

#define KSN_IMAGE_DECODER_TARGET(NAME, FORMAT, DECODER)                              \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) { \
    fuzz_decoder(data, n, NAME, FORMAT, DECODER);                                 \
    return 0;                                                                     \
  }
