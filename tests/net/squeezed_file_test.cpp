/*
 * Checks the packed format that squeeze_bytes writes and unsqueeze_bytes reads, in memory and
 * through the file calls. A packed stream is a row of blocks, each an 'X', a 16-bit length with
 * the low byte first and that many packed bytes, and a 'Z' closes it. A block stands for 50000
 * source bytes, the last one padded with zeros, so the source's size is not kept and the tests
 * compare only the source's own length.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "net/squeezed_file.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

// Moves *at past the block, so that calls in a row walk the stream. *at must stand on a block's
// 'X' and the whole block must be present.
std::vector<std::uint8_t> block_of(const std::vector<std::uint8_t>& packed, std::size_t* at) {
  EXPECT_EQ(packed[*at], 'X');
  const std::size_t length = packed[*at + 1] | (packed[*at + 2] << 8);
  std::vector<std::uint8_t> block(packed.begin() + std::ptrdiff_t(*at + 3),
                                  packed.begin() + std::ptrdiff_t(*at + 3 + length));
  *at += 3 + length;
  return block;
}

std::size_t first_length(const std::vector<std::uint8_t>& packed) { return packed[1] | (packed[2] << 8); }

std::vector<std::uint8_t> pattern(std::size_t n, int kind) {
  std::vector<std::uint8_t> v(n);
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 gen(7);
  for (std::size_t i = 0; i < n; ++i) {
    switch (kind) {
      case 0: v[i] = std::uint8_t(gen() % 3 == 0 ? 9 : gen()); break;  // runs and noise
      case 1: v[i] = std::uint8_t(i % 251); break;                     // no equal neighbours
      default: v[i] = std::uint8_t((i / 40) % 2 ? 7 : i); break;       // long runs
    }
  }
  return v;
}

}  // namespace

TEST(Squeeze, RoundTripsAnySizePaddedToWholeBlocks) {
  for (const std::size_t n : {std::size_t(0), std::size_t(1), std::size_t(49999), std::size_t(50000),
                              std::size_t(50001), std::size_t(123457)}) {
    for (int kind = 0; kind < 3; ++kind) {
      const std::vector<std::uint8_t> source = pattern(n, kind);
      const std::vector<std::uint8_t> packed = squeeze_bytes(source.data(), source.size());
      ASSERT_EQ(packed.back(), 'Z');
      const std::vector<std::uint8_t> back = unsqueeze_bytes(packed.data(), packed.size());
      // A size that is a multiple of 50000 still gets one more block: 49999 bytes come back as
      // 50000, but 50000 come back as 100000.
      ASSERT_EQ(back.size(), (n / 50000 + 1) * 50000) << n;
      EXPECT_TRUE(std::equal(source.begin(), source.end(), back.begin())) << n << " kind " << kind;
      EXPECT_TRUE(std::all_of(back.begin() + std::ptrdiff_t(n), back.end(), [](std::uint8_t b) { return b == 0; }));
    }
  }
}

TEST(Squeeze, ZerosGiveRepeatRunsOf127) {
  const std::vector<std::uint8_t> zeros(50000, 0);
  const std::vector<std::uint8_t> packed = squeeze_bytes(zeros.data(), zeros.size());
  std::size_t at = 0;
  const std::vector<std::uint8_t> first = block_of(packed, &at);
  ASSERT_EQ(first.size(), 790u);
  // A repeat is a control byte of 127 plus the count, then the value, so 254 stands for 127 zeros.
  // 393 such pairs cover 49911 bytes and leave 89 for the pair at 786.
  for (int r = 0; r < 393; ++r) EXPECT_EQ(first[std::size_t(2 * r)], 254) << r;
  EXPECT_EQ(first[786], 127 + 89);
  block_of(packed, &at);  // the all-padding block
  EXPECT_EQ(packed[at], 'Z');
  EXPECT_EQ(at + 1, packed.size());
}

TEST(Squeeze, BlocksThatWouldOutgrowTheBufferAreLiteralRuns) {
  // No equal neighbours packs by the rule itself; "x y y" repeated would take
  // four thirds of the block and is stored as literal runs instead.
  std::vector<std::uint8_t> xyy(50000);
  // x stays below 200 and y between 246 and 250, so they never meet. Each three bytes would pack
  // as a literal of one (2 bytes) and a repeat of two (2 bytes).
  for (std::size_t i = 0; i < xyy.size(); ++i) xyy[i] = std::uint8_t(i % 3 == 0 ? (i / 3) % 200 : 250 - (i / 3) % 5);
  for (const auto& source : {pattern(50000, 1), xyy}) {
    const std::vector<std::uint8_t> packed = squeeze_bytes(source.data(), source.size());
    // Literal runs of 126 need 397 control bytes for 50000 bytes, which makes 50397. Two more
    // bytes complete the block, just as the pairs above fill 788 of 790.
    ASSERT_EQ(first_length(packed), 50399u);
    EXPECT_EQ(packed[3], 126);
    const std::vector<std::uint8_t> back = unsqueeze_bytes(packed.data(), packed.size());
    EXPECT_TRUE(std::equal(source.begin(), source.end(), back.begin()));
  }
}

TEST(Squeeze, DamagedInputNeverReadsPastItsBuffersOrLoops) {
  // A length past the work buffer, control bytes that yield nothing, a
  // repeat without its byte, a literal run cut by the length.
  const std::vector<std::vector<std::uint8_t>> cases = {
      {'X', 0xFF, 0xFF, 0, 127, 0, 127},
      {'X', 3, 0, 127, 0, 0},
      {'X', 1, 0, 200},
      {'X', 4, 0, 100, 1, 2, 3, 'Z'},
      {'Q'},
      {'X', 0xFF},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> back = unsqueeze_bytes(c.data(), c.size());
    // No case holds more than one block, so one block's worth is the most that may come out.
    EXPECT_LE(back.size(), 50000u);
  }
  std::vector<std::uint8_t> noise(200000);
  std::mt19937 gen(11);
  for (auto& b : noise) b = std::uint8_t(gen());
  // Without a leading 'X' the noise could be turned down at its first byte and test nothing.
  noise[0] = 'X';
  EXPECT_LE(unsqueeze_bytes(noise.data(), noise.size()).size(), 50000u * 4);
}

TEST(Squeeze, FilesAndTheirFailures) {
  TempFolder folder;
  const std::vector<std::uint8_t> source = pattern(120000, 0);
  folder.write("a.raw", source);
  const std::string raw = folder / "a.raw", packed = folder / "a.sq", back = folder / "a.back";
  ASSERT_EQ(squeeze_file(raw.c_str(), packed.c_str()), 1);
  ASSERT_EQ(unsqueeze_file(packed.c_str(), back.c_str()), 1);
  const std::vector<std::uint8_t> expanded = folder.read("a.back");
  ASSERT_EQ(expanded.size(), 150000u);
  EXPECT_TRUE(std::equal(source.begin(), source.end(), expanded.begin()));
  // A failed write deletes the target; a missing source gives 0.
  plat::fault_set(plat::Fault::file_write, 1);
  EXPECT_EQ(squeeze_file(raw.c_str(), (folder / "b.sq").c_str()), 0);
  // Lifted here so that the next 0 comes from the missing source and not from the fault.
  plat::fault_clear_all();
  EXPECT_FALSE(plat::file_exists(folder / "b.sq"));
  EXPECT_EQ(squeeze_file((folder / "none").c_str(), (folder / "c.sq").c_str()), 0);
  // A source that is not packed expands to an empty target.
  folder.write("plain.txt", {'h', 'i'});
  // The result is still 1, so a caller cannot tell from it that the source was not packed.
  ASSERT_EQ(unsqueeze_file((folder / "plain.txt").c_str(), (folder / "d").c_str()), 1);
  EXPECT_TRUE(folder.read("d").empty());
}
