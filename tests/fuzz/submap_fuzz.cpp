// The sub-map state reader. An input is a few edits to one of the valid
// sub-map files built once at the start (tools/testfiles/file_edits.h): its first
// byte picks the file, the form (bit 0, flipped from the file's own: level
// or state form) and the plane size (bit 1, flipped: the home fort's or a
// campaign map's). A sub-map file is 300 KB and more, and copying,
// comparing and mutating it was nearly all of each input's time. The
// edited file ends where its buffer's readable bytes end, as an input of
// its own would.
#include <sanitizer/asan_interface.h>

#include <cstdlib>

#include "fuzz_support.h"
#include "tools/testfiles/file_edits.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/submap_state.h"

namespace {

std::vector<gen::file_base> bases;
gen::bytes image;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  alloc_map_planes(0);
  bases = gen::fuzz_submap_bases(fuzz_folder() + "/bases");
  if (bases.empty()) std::abort();
  image.reserve(gen::edited_stream_limit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  ASAN_UNPOISON_MEMORY_REGION(image.data(), image.capacity());
  std::uint8_t level_form = 0, fort = 0;
  if (!gen::apply_file_edits(bases, data, n, image, level_form, fort)) return 0;
  ASAN_POISON_MEMORY_REGION(image.data() + image.size(), image.capacity() - image.size());
  base_mode = fort;
  decode_submap_state(image, level_form);
  base_mode = 0;
  return 0;
}
