// The VGK sheet decoder: the first 10 bytes are the ".vgd" sidecar, the rest the sheet.
#include "image_decoder_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  if (n < 10) return 0;
  fuzz_decoder(data + 10, n - 10, "in.vgk", IMAGE_VGK, decode_vgk, data, 10);
  return 0;
}
