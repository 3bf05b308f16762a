// The sub-map state reader: the first byte picks the level form (bit 0) and
// the home fort's plane size (bit 1); the rest is the file.
#include <vector>

#include "fuzz_support.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/submap_state.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  alloc_map_planes(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  if (n < 1) return 0;
  base_mode = (data[0] & 2) ? 1 : 0;
  const std::vector<std::uint8_t> image(data + 1, data + n);
  decode_submap_state(image, std::uint8_t(data[0] & 1));
  base_mode = 0;
  return 0;
}
