// The level file decoder. An input is a few edits to one of the valid level
// files built once at the start (tools/testfiles/file_edits.h): its first byte
// picks the file, keep_units (bit 0, flipped from the file's own choice)
// and the plane size (bit 1, flipped: the home fort's or a campaign map's).
// A level file is 340 KB and more, and copying, comparing and mutating it
// was nearly all of each input's time. The edited file ends where its
// buffer's readable bytes end, as an input of its own would.
#include <sanitizer/asan_interface.h>

#include <cstdlib>

#include "fuzz_support.h"
#include "tools/testfiles/file_edits.h"
#include "world/level_file.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

std::vector<gen::file_base> bases;
gen::bytes file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  alloc_map_planes(0);
  bases = gen::fuzz_level_bases(fuzz_folder() + "/bases");
  if (bases.empty()) std::abort();
  file.reserve(gen::edited_stream_limit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  ASAN_UNPOISON_MEMORY_REGION(file.data(), file.capacity());
  std::uint8_t keep_units = 0, fort = 0;
  if (!gen::apply_file_edits(bases, data, n, file, keep_units, fort)) return 0;
  ASAN_POISON_MEMORY_REGION(file.data() + file.size(), file.capacity() - file.size());
  base_mode = fort;
  clear_level_maps();
  unit_table.fill(unit_record{});
  intelligence_bonus.fill(0);
  level_number = 1;
  decode_level_file(file, keep_units);
  base_mode = 0;
  return 0;
}
