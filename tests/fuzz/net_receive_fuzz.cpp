// The network receive path: frames from chosen senders, through the test
// provider, into the receive loop and the dispatcher (the input's layout is
// in tests/net/receive_fuzz.h). With KSN_FUZZ_SEEDS=DIR set, the target
// writes its seeds to DIR/net_receive instead and exits: they are built by
// the network tests' own helpers, which the generator does not link.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/memory_files.h"
#include "tests/net/receive_fuzz.h"
#include "tools/gen.h"

namespace {

int write_seeds(const std::string& dir) {
  const auto seeds = fuzz_net_receive_seeds();
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "net_receive/seed%02zu", i);
    if (!gen::write_file(dir, name, seeds[i])) return 1;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("KSN_FUZZ_SEEDS")) std::exit(write_seeds(dir));
  fuzz_init();
  // A started game saves itself and file chunks are written: in memory.
  plat::use_memory_files(fuzz_folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  fuzz_net_receive_one(data, n);
  return 0;
}
