// The settings file reader: the input is the file, read as far as it goes.
#include "fuzz_support.h"
#include "world/settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  decode_settings(data, n);
  return 0;
}
