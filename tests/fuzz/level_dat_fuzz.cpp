// The ".dat" companion of a level with its plane files. The first byte
// picks tiles_only (bit 0); a 16-bit length follows, then that many bytes
// of the ".dat" text; the rest is written to every plane file the seeds
// name (leveldat\p.til, .reg and .hgt).
#include <cstring>

#include "fuzz_support.h"
#include "world/level_file.h"
#include "world/level_state.h"
#include "world/map_planes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  alloc_map_planes(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  if (n < 3) return 0;
  const bool tiles_only = data[0] & 1;
  const std::size_t text = std::min<std::size_t>(std::size_t(data[1] | (data[2] << 8)), n - 3);
  fuzz_write("leveldat/level1.dat", data + 3, text);
  for (const char* plane : {"leveldat/p.til", "leveldat/p.reg", "leveldat/p.hgt"})
    fuzz_write(plane, data + 3 + text, n - 3 - text);
  base_mode = 0;
  level_number = 1;
  clear_level_maps();
  map_width = map_height = map_cell_count = 0;
  load_level_dat(tiles_only ? 1 : 0);
  fuzz_drain_messages();
  return 0;
}
