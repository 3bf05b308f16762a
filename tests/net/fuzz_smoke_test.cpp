// The receive loop and the dispatcher on the seeds of every lobby kind and
// core type, and on many mutations of them: nothing may crash or read out
// of bounds (the sanitizer build checks).
#include <gtest/gtest.h>

#include <random>

#include "receive_fuzz.h"

TEST(NetReceiveFuzz, SeedsAndTheirMutationsRunClean) {
  const std::vector<std::vector<std::uint8_t>> seeds = fuzz_net_receive_seeds();
  ASSERT_GE(seeds.size(), 30u);
  for (const std::vector<std::uint8_t>& s : seeds) fuzz_net_receive_one(s.data(), s.size());
  std::mt19937 rng(1757);
  for (int n = 0; n < 1000; ++n) {
    std::vector<std::uint8_t> in = seeds[rng() % seeds.size()];
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits && !in.empty(); ++e) {
      const std::size_t at = rng() % in.size();
      switch (rng() % 4) {
        case 0: in[at] = std::uint8_t(rng()); break;
        case 1: in.resize(at + 1); break;
        case 2: in.insert(in.begin() + std::ptrdiff_t(at), std::uint8_t(rng())); break;
        default: in[at] ^= std::uint8_t(1u << (rng() % 8)); break;
      }
    }
    fuzz_net_receive_one(in.data(), in.size());
  }
}
