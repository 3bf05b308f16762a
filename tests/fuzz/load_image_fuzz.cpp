// load_image whole, from a file: the probe, every decoder, raw files and the
// placement. The first byte picks the extension (bits 0-2), a ".vgd"
// sidecar taken from the next 10 bytes (bit 3) and the placement (bits 4-5:
// none, stretched over the target, a rectangle from the next 4 bytes, a
// new buffer).
// The files live in the layer's store in memory: writing and removing them
// on the disk was most of a small picture's time.
#include <array>
#include <cstdlib>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "gfx/image_reader.h"
#include "platform/files.h"
#include "platform/memory_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  plat::use_memory_files(fuzz_folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  static const std::array<const char*, 8> extensions = {"tga", "pcx", "bmp", "flf", "sff", "vgk", "raw", "TgA"};
  if (n < 1) return 0;
  const std::uint8_t how = data[0];
  ++data;
  --n;
  const std::string name = std::string("in.") + extensions[how & 7];
  plat::file_delete("in.vgd");
  if ((how & 8) && n >= 10) {
    fuzz_put_file("in.vgd", data, 10);
    data += 10;
    n -= 10;
  }
  plat::Rect place{};
  const plat::Rect* placement = nullptr;
  int flags = 0;
  switch ((how >> 4) & 3) {
    case 1: flags = IMAGE_STRETCH_TO_TARGET; break;
    case 2:
      if (n >= 4) {
        place = {std::int8_t(data[0]), std::int8_t(data[1]), data[2], data[3]};
        placement = &place;
        data += 4;
        n -= 4;
      }
      break;
    case 3: flags = IMAGE_NEW_BUFFER; break;
    default: break;
  }
  fuzz_put_file(name, data, n);
  // Pictures of more than a million pixels are left out: the loader takes
  // them as it takes smaller ones (sides up to 65535 stay within reach, and
  // sizes past the limit still reach its refusal), but marking one
  // transparent touched up to 32 MB for an input. A picture the caller keeps
  // (a new buffer) is left out above 65,536 pixels: its block is the
  // caller's own, and under the sanitizer a block above 128 KB is a fresh
  // mapping faulted in page by page, several times the cost of decoding a
  // small file into it. The decoders see the same pictures through the
  // other placements, whose storage is kept from one load to the next.
  image_info probed;
  std::int32_t format = 0;
  if (probe_image_file(name.c_str(), &format, &probed) && usable_image_size(probed)) {
    const std::int64_t pixels = std::int64_t(probed.width) * probed.height;
    if (pixels > (std::int64_t(1) << 20) || ((flags & IMAGE_NEW_BUFFER) && pixels > (std::int64_t(1) << 16))) return 0;
  }
  // One copy of a whole-target pattern: the harness is traced as the game's
  // code is, and a fill would be traced at each of its steps.
  static const std::array<std::uint16_t, 96 * 64> blank = [] {
    std::array<std::uint16_t, 96 * 64> b{};
    b.fill(0x1234);
    return b;
  }();
  static std::array<std::uint16_t, 96 * 64> target;
  target = blank;
  std::uint16_t* fresh = nullptr;
  load_image(target.data(), 96, 64, name.c_str(), placement, nullptr, flags, &fresh);
  free_image_buffer(fresh);
  return 0;
}
