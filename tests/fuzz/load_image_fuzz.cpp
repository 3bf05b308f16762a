// load_image whole, from a file: the probe, every decoder, raw files and the
// placement. The first byte picks the extension (bits 0-2), a ".vgd"
// sidecar taken from the next 10 bytes (bit 3) and the placement (bits 4-5:
// none, stretched over the target, a rectangle from the next 4 bytes, a
// new buffer).
#include <array>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "gfx/image_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  static const std::array<const char*, 8> extensions = {"tga", "pcx", "bmp", "flf", "sff", "vgk", "raw", "TgA"};
  if (n < 1) return 0;
  const std::uint8_t how = data[0];
  ++data;
  --n;
  const std::string name = std::string("in.") + extensions[how & 7];
  std::remove((fuzz_folder() + "/in.vgd").c_str());
  if ((how & 8) && n >= 10) {
    fuzz_write("in.vgd", data, 10);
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
  fuzz_write(name, data, n);
  // Pictures of more than a million pixels are left out: the loader takes
  // them as it takes smaller ones (sides up to 65535 stay within reach, and
  // sizes past the limit still reach its refusal), but marking one
  // transparent touched up to 32 MB for an input.
  image_info probed;
  std::int32_t format = 0;
  if (probe_image_file(name.c_str(), &format, &probed) && usable_image_size(probed) &&
      std::int64_t(probed.width) * probed.height > (std::int64_t(1) << 20))
    return 0;
  static std::array<std::uint16_t, 96 * 64> target;
  target.fill(0x1234);
  std::uint16_t* fresh = nullptr;
  load_image(target.data(), 96, 64, name.c_str(), placement, nullptr, flags, &fresh);
  free_image_buffer(fresh);
  return 0;
}
