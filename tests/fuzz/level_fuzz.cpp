// The level file decoder: the first byte picks keep_units (bit 0) and the
// home-fort size of planes (bit 1); the rest is the file.
#include <vector>

#include "fuzz_support.h"
#include "world/level_file.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  alloc_map_planes(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  if (n < 1) return 0;
  base_mode = (data[0] & 2) ? 1 : 0;
  clear_level_maps();
  unit_table.fill(unit_record{});
  intelligence_bonus.fill(0);
  level_number = 1;
  const std::vector<std::uint8_t> bytes(data + 1, data + n);
  decode_level_file(bytes, std::uint8_t(data[0] & 1));
  base_mode = 0;
  return 0;
}
