// Routines rewritten to run in bulk (so that the fuzz build does not trace
// each step of their loops) give what they gave one step at a time: the
// packer's bytes, pinned, the save stream's words read to a short end, and a
// picture's buffer marked transparent to its last pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "gfx/image_reader.h"
#include "net/squeezed_file.h"
#include "world/save_stream_io.h"

namespace {

std::uint64_t fnv(const std::vector<std::uint8_t>& v) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : v) h = (h ^ b) * 1099511628211ull;
  return h;
}

// 50000 bytes that never repeat a neighbour, ending in a run of `run` bytes
// that the block's end cuts.
std::vector<std::uint8_t> run_at_block_end(std::size_t run) {
  std::vector<std::uint8_t> v(squeeze_block_bytes);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::uint8_t(i * 7 + 1);
  for (std::size_t i = v.size() - run; i < v.size(); ++i) v[i] = 42;
  return v;
}

TEST(PackedBytes, StayWhatTheyWere) {
  struct Pinned {
    const char* name;
    std::vector<std::uint8_t> source;
    std::size_t size;
    std::uint64_t digest;
  };
  std::vector<std::uint8_t> runs;  // runs of every length from 1 to 300, around the 127-byte cap
  for (int len = 1; runs.size() < 120000; len = len % 300 + 1)
    runs.insert(runs.end(), std::size_t(len), std::uint8_t(len));
  std::mt19937 gen(11);
  std::vector<std::uint8_t> noise(130000);
  for (auto& b : noise) b = std::uint8_t(gen() % 3 == 0 ? 9 : gen() % 4);
  // Runs of 1 to 9 equal bytes starting at every position of an 8-byte
  // word, between bytes that never repeat a neighbour.
  std::vector<std::uint8_t> aligned(100000);
  for (std::size_t i = 0; i < aligned.size(); ++i) aligned[i] = std::uint8_t(i * 7 + 1);
  for (std::size_t j = 0, at = 5; at + 20 < aligned.size(); ++j, at += 37 + j % 11)
    std::fill_n(aligned.begin() + std::ptrdiff_t(at), j % 9 + 1, std::uint8_t(j));
  // Neighbours a high bit, a low bit, all bits or nothing apart.
  std::vector<std::uint8_t> near(60000);
  for (std::size_t i = 0; i < near.size(); ++i) {
    const std::uint8_t apart[] = {0x80, 0x01, 0xFF, 0x81, 0x40, 0x02, 0x7F, 0xFE, 0x10, 0x00};
    near[i] = i % 3 == 0 && i > 0 ? std::uint8_t(near[i - 1] ^ apart[(i / 3) % 10]) : std::uint8_t(i * 13 + 5);
  }
  const Pinned cases[] = {
      {"runs of 1 to 9 at every alignment", aligned, 95506u, 0xa2d9626ebb0146aaull},
      {"neighbours a bit apart", near, 62674u, 0xea5cc4c66b81f35full},
      {"runs of 1 to 300", runs, 3286u, 0x057a826c8166f8feull},
      {"a run of 1 at the block's end", run_at_block_end(1), 51196u, 0xbc7e6c7b7808f577ull},
      {"a run of 2 at the block's end", run_at_block_end(2), 51196u, 0xfe1fe92c05e91a3full},
      {"a run of 3 at the block's end", run_at_block_end(3), 51195u, 0x5c8d38a903367bc4ull},
      {"a run of 125 at the block's end", run_at_block_end(125), 51072u, 0xb0ee7af053c5d078ull},
      {"a run of 126 at the block's end", run_at_block_end(126), 51071u, 0x29b0406ecddddc86ull},
      {"a run of 127 at the block's end", run_at_block_end(127), 51070u, 0xd63723da64beb08full},
      {"a run of 128 at the block's end", run_at_block_end(128), 51072u, 0x447a0d94bea31787ull},
      {"a run of 129 at the block's end", run_at_block_end(129), 51070u, 0xa22afa689addcbcfull},
      {"a run of 254 at the block's end", run_at_block_end(254), 50944u, 0xf58b1ddd095b49d5ull},
      {"a run of 255 at the block's end", run_at_block_end(255), 50946u, 0xdec8a28619fba49eull},
      {"noise with repeats", noise, 140421u, 0xcf32cb8f17ff1235ull},
  };
  for (const Pinned& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> packed = squeeze_bytes(c.source.data(), c.source.size());
    EXPECT_EQ(packed.size(), c.size);
    EXPECT_EQ(fnv(packed), c.digest);
    const std::vector<std::uint8_t> back = unsqueeze_bytes(packed.data(), packed.size());
    ASSERT_GE(back.size(), c.source.size());
    EXPECT_TRUE(std::equal(c.source.begin(), c.source.end(), back.begin()));
  }
}

// Expands the packed form one run at a time, into a fresh vector: what the
// memory passes did before their results grew by copies and kept storage.
std::vector<std::uint8_t> expand_by_runs(const std::vector<std::uint8_t>& in) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i + 3 <= in.size() && in[i] == 'X') {
    const std::size_t length = in[i + 1] | (in[i + 2] << 8);
    i += 3;
    const std::size_t end = std::min(in.size(), i + length);
    std::size_t made = 0;
    for (std::size_t j = i; j < end && made < squeeze_block_bytes;) {
      const std::uint8_t c = in[j++];
      const std::size_t room = squeeze_block_bytes - made;
      if (c < 127) {
        const std::size_t n = std::min({std::size_t(c), end - j, room});
        out.insert(out.end(), in.begin() + std::ptrdiff_t(j), in.begin() + std::ptrdiff_t(j + n));
        made += n;
        j += c;
      } else {
        if (j >= end) break;
        const std::size_t n = std::min(std::size_t(c - 127), room);
        out.insert(out.end(), n, in[j++]);
        made += n;
      }
    }
    if (end - i < length) break;  // a block cut short ends the file
    i = end;
  }
  return out;
}

TEST(PackedBytes, KeptResultsAndWorkBuffersGiveWhatFreshOnesGive) {
  // A long expansion first leaves both the result's storage and the work
  // buffers full of other bytes; shorter inputs after it, damaged ones
  // included, must not show any of them.
  std::mt19937 gen(5);
  std::vector<std::uint8_t> noise(180000);
  for (auto& b : noise) b = std::uint8_t(gen() % 3 == 0 ? 9 : gen());
  const std::vector<std::uint8_t> packed_noise = squeeze_bytes(noise.data(), noise.size());
  std::vector<std::uint8_t> repeats{'X', 0x20, 0x03};
  for (int r = 0; r < 400; ++r) repeats.insert(repeats.end(), {254, std::uint8_t(r)});
  repeats.push_back('Z');
  const std::vector<std::vector<std::uint8_t>> inputs = {
      packed_noise,
      repeats,
      {'X', 0xFF, 0xFF, 0, 127, 0, 127},
      {'X', 4, 0, 100, 1, 2, 3, 'Z'},
      {'X', 1, 0, 200},
      {'X', 6, 0, 5, 1, 2},
      std::vector<std::uint8_t>(packed_noise.begin(), packed_noise.begin() + 30000),
      {'Q'},
      {},
  };
  std::vector<std::uint8_t> kept;
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    SCOPED_TRACE(k);
    unsqueeze_bytes_into(inputs[k].data(), inputs[k].size(), kept);
    EXPECT_EQ(kept, expand_by_runs(inputs[k]));
  }
  const std::vector<std::uint8_t> back = unsqueeze_bytes(packed_noise.data(), packed_noise.size());
  ASSERT_GE(back.size(), noise.size());
  EXPECT_TRUE(std::equal(noise.begin(), noise.end(), back.begin()));
  // Packing into storage that held a longer result.
  std::vector<std::uint8_t> small(1000, 3);
  squeeze_bytes_into(small.data(), small.size(), kept);
  EXPECT_EQ(kept, squeeze_bytes(small.data(), small.size()));
  EXPECT_EQ(kept.back(), 'Z');
}

TEST(StreamWords, AShortStreamGivesItsLastByteThenZeros) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t skip;  // bytes read before the words
    std::size_t count;
    std::vector<std::uint16_t> words;
    std::size_t end;  // the position after them
  };
  const Case cases[] = {
      {"whole", {1, 2, 3, 4, 5}, 0, 2, {0x0201, 0x0403}, 4},
      {"an odd byte left", {1, 2, 3}, 0, 3, {0x0201, 0x0003, 0}, 3},
      {"nothing left", {1, 2}, 2, 3, {0, 0, 0}, 2},
      {"from an odd place", {9, 1, 2, 3, 4}, 1, 2, {0x0201, 0x0403}, 5},
      {"none asked", {1, 2}, 0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool into : {true, false}) {
      stream_reader s(c.bytes.data(), c.bytes.size(), c.skip);
      std::vector<std::uint16_t> got(c.count, 0xBEEF);
      s.words(into ? got.data() : nullptr, c.count);
      if (into) EXPECT_EQ(got, c.words);
      EXPECT_EQ(s.position(), c.end);
    }
  }
}

TEST(TransparentFill, ReachesEveryPixelAndNoFurther) {
  // Around the first hand-filled stretch and the doublings after it.
  for (const std::size_t n : {std::size_t(1), std::size_t(63), std::size_t(64), std::size_t(65), std::size_t(128),
                              std::size_t(129), std::size_t(1000003)}) {
    SCOPED_TRACE(n);
    std::vector<std::uint16_t> v(n + 1, 0x1234);
    fill_transparent(v.data(), n);
    EXPECT_EQ(std::count(v.begin(), v.end() - 1, std::uint16_t(0x8000)), std::ptrdiff_t(n));
    EXPECT_EQ(v.back(), 0x1234);
  }
}

}  // namespace
