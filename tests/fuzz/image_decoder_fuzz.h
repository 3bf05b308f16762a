// One image decoder on the fuzzer's bytes: probed as a file named `name`
// (its extension counts), decoded into a buffer of the probed size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "gfx/image_reader.h"
#include "platform/unread_marks.h"

// The pixels go into one buffer of the largest picture's size, made once:
// a fresh buffer per input (up to 32 MB) cost more than the decoding, in
// the sanitizer's marking of its pages on each allocation and free. Only
// the probed size at its start is writable while an input is decoded; the
// rest stays marked, so that a write past the picture is caught as a
// write past a fresh buffer's end would be (and one before it falls in
// the buffer's own left margin). The decoders only write to the pixels,
// so what an earlier input left there changes nothing.
inline std::uint16_t* fuzz_pixel_buffer() {
  static const std::unique_ptr<std::uint16_t[]> buffer = [] {
    std::unique_ptr<std::uint16_t[]> b(new std::uint16_t[std::size_t(max_image_pixels)]);
    plat::mark_unread(b.get(), std::size_t(max_image_pixels) * 2);
    return b;
  }();
  return buffer.get();
}

inline void fuzz_decoder(const std::uint8_t* data, std::size_t n, const char* name, std::int32_t format,
                         int (*decoder)(image_info*), const std::uint8_t* vgd = nullptr, std::size_t vgd_n = 0) {
  image_info info;
  if (probe_image_bytes(data, n, std::int64_t(n), name, &info) != format) return;
  if (vgd != nullptr) apply_vgk_geometry(vgd, vgd_n, &info);
  if (!usable_image_size(info)) return;
  std::uint16_t* pixels = fuzz_pixel_buffer();
  const std::size_t bytes = std::size_t(info.width) * std::size_t(info.height) * 2;
  plat::mark_readable(pixels, bytes);
  info.file_data = data;
  info.file_size = std::uint32_t(n);
  info.pixels = pixels;
  decoder(&info);
  plat::mark_unread(pixels, bytes);
}

#define KSN_IMAGE_DECODER_TARGET(NAME, FORMAT, DECODER)                            \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) { \
    fuzz_decoder(data, n, NAME, FORMAT, DECODER);                                  \
    return 0;                                                                      \
  }
