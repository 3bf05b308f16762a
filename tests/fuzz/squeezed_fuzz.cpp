// The packed file form: the input is expanded as a damaged file would be,
// and packed and expanded again, which must give it back.
#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "net/squeezed_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  if (unsqueeze_bytes(data, n).size() > 50000 * (n / 3 + 1)) std::abort();
  const std::vector<std::uint8_t> packed = squeeze_bytes(data, n);
  const std::vector<std::uint8_t> back = unsqueeze_bytes(packed.data(), packed.size());
  if (back.size() < n || !std::equal(data, data + n, back.begin())) std::abort();
  return 0;
}
