// The packed file form: the input is expanded as a damaged file would be,
// and packed and expanded again, which must give it back. The input's
// first byte picks its form (tools/testfiles/file_edits.h): the packed file
// itself, or a few edits to the slot save's packed form built once at the
// start (135 KB, which copied, compared and mutated whole was most of each
// input's time). The three results keep their storage from one input to
// the next (an expanded input may reach megabytes, and a fresh block that
// size is faulted in page by page); the bytes past each result's end and
// past the edited file's are poisoned, so that a read past them is still
// caught.
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "net/squeezed_file.h"
#include "tools/gen.h"
#include "tools/testfiles/file_edits.h"

namespace {

gen::file_base slot;
std::vector<std::uint8_t> edited, expanded, packed, back;

void unpoison(std::vector<std::uint8_t>& v) { ASAN_UNPOISON_MEMORY_REGION(v.data(), v.capacity()); }
void poison_tail(std::vector<std::uint8_t>& v) {
  ASAN_POISON_MEMORY_REGION(v.data() + v.size(), v.capacity() - v.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  if (!gen::write_levels_and_roster(fuzz_folder())) std::abort();
  slot = gen::fuzz_squeezed_base(fuzz_folder());
  if (slot.file.empty()) std::abort();
  edited.reserve(slot.limit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size < 1) return 0;
  for (auto* v : {&edited, &expanded, &packed, &back}) unpoison(*v);
  const std::uint8_t* data = input + 1;
  std::size_t n = size - 1;
  if (input[0] & 1) {
    gen::apply_edits(slot.file, slot.places, data, n, edited, slot.limit);
    poison_tail(edited);
    data = edited.data();
    n = edited.size();
  }
  unsqueeze_bytes_into(data, n, expanded);
  poison_tail(expanded);
  if (expanded.size() > 50000 * (n / 3 + 1)) std::abort();
  squeeze_bytes_into(data, n, packed);
  poison_tail(packed);
  unsqueeze_bytes_into(packed.data(), packed.size(), back);
  poison_tail(back);
  if (back.size() < n || !std::equal(data, data + n, back.begin())) std::abort();
  return 0;
}
