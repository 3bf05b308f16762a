// The game's PCX picture loader on the main view. The first byte picks the
// placement flags, the next two a signed position; the rest is the file.
#include <array>

#include "fuzz_support.h"
#include "gfx/colour_table.h"
#include "gfx/pcx.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  static const std::array<int, 8> placements = {0,
                                                PCX_RIGHT,
                                                PCX_AT_XY,
                                                PCX_BOTTOM_RIGHT,
                                                PCX_BOTTOM_LEFT,
                                                PCX_CENTRE_ACROSS,
                                                PCX_CENTRE_DOWN,
                                                PCX_CENTRE_ACROSS | PCX_CENTRE_DOWN};
  if (n < 3) return 0;
  const int flags = PCX_NO_PRESENT | ((data[0] & 8) ? PCX_KEEP_PALETTE : 0) | placements[data[0] & 7];
  const int x = std::int8_t(data[1]) * 8, y = std::int8_t(data[2]) * 8;
  fuzz_write("in.pcx", data + 3, n - 3);
  fuzz_clear_view();
  for (int i = 0; i < 256; ++i) colour_table[std::size_t(i)] = std::uint16_t(0x100 + i);
  load_pcx_picture(100, "in.pcx", x, y, flags);
  return 0;
}
