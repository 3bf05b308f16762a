// The keyed hash of the session password against the published test
// vectors: SHA-256 (FIPS 180-4 examples) and HMAC-SHA-256 (RFC 4231).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hmac_sha256.h"

namespace {

// Runs sha256, the incremental Sha256 object and hmac_sha256 over tables of known inputs, and
// checks same_digest on digests that differ by one bit. The small helpers build the messages and
// keys and turn a digest into text, so that results compare as strings with the table rows. Each
// row is hashed in a single call, and the plain hash is also fed piece by piece, which must give
// the same digest. The row's name goes into the trace to tell which vector failed.
std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::vector<std::uint8_t> repeated(std::uint8_t b, std::size_t n) { return std::vector<std::uint8_t>(n, b); }

// Writes the high four bits of each byte first, so 0x0b becomes "0b" and a 32-byte digest gives 64
// characters. The digits must stay lower case, since the tables are compared as exact strings.
std::string hex(const plat::Sha256Digest& d) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (std::uint8_t b : d) {
    s.push_back(digits[b >> 4]);
    s.push_back(digits[b & 15]);
  }
  return s;
}

TEST(Sha256, PublishedVectors) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> message;
    const char* digest;
  } rows[] = {
      {"empty", {}, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", bytes("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"two blocks", bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"896 bits",
       bytes("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
             "mnopqrstnopqrstu"),
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {"a million a", repeated('a', 1000000), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(hex(plat::sha256(r.message)), r.digest);
    // The same bytes fed in uneven pieces, across the block boundaries.
    plat::Sha256 s;
    std::size_t at = 0;
    // Pieces grow as 1, 4, 13, 40, 121 and so on, with the last cut to what is left. The 56-byte
    // message goes in as 1, 4, 13 and 38; the 112-byte one as 1, 4, 13, 40 and 54, whose last
    // piece crosses the 64-byte block boundary. The empty message gets no update at all, so finish
    // must work on a fresh object.
    for (std::size_t piece = 1; at < r.message.size(); piece = piece * 3 + 1) {
      const std::size_t n = std::min(piece, r.message.size() - at);
      s.update(std::span<const std::uint8_t>(r.message.data() + at, n));
      at += n;
    }
    EXPECT_EQ(hex(s.finish()), r.digest);
  }
}

TEST(HmacSha256, Rfc4231Vectors) {
  std::vector<std::uint8_t> counting;
  // The key is the 25 bytes 0x01 to 0x19.
  for (std::uint8_t b = 1; b <= 25; ++b) counting.push_back(b);
  const struct {
    const char* name;
    std::vector<std::uint8_t> key, data;
    std::string mac;  // test case 5 gives its first 128 bits only
  } rows[] = {
      {"case 1", repeated(0x0b, 20), bytes("Hi There"),
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"case 2: a key shorter than the output", bytes("Jefe"), bytes("what do ya want for nothing?"),
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {"case 3", repeated(0xaa, 20), repeated(0xdd, 50),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {"case 4", counting, repeated(0xcd, 50), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {"case 5: truncated", repeated(0x0c, 20), bytes("Test With Truncation"), "a3b6167473100ee06e0c796c2955552b"},
      {"case 6: a key longer than a block", repeated(0xaa, 131),
       bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {"case 7: key and data longer than a block", repeated(0xaa, 131),
       bytes("This is a test using a larger than block-size key and a larger than block-size data. The key needs to "
             "be hashed before being used by the HMAC algorithm."),
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The computed value is cut to the length of the expected text: 32 digits, or 16 bytes, for
    // case 5 and the full 64 for the others.
    EXPECT_EQ(hex(plat::hmac_sha256(r.key, r.data)).substr(0, r.mac.size()), r.mac);
  }
}

TEST(HmacSha256, DigestsCompareWhole) {
  const plat::Sha256Digest a = plat::sha256(bytes("a"));
  plat::Sha256Digest b = a;
  EXPECT_TRUE(plat::same_digest(a, b));
  // The first, a middle and the last of the 32 bytes, so a comparison that stops short of the end
  // is noticed.
  for (std::size_t i : {std::size_t(0), std::size_t(17), std::size_t(31)}) {
    // Starts again from an equal copy, so exactly one bit differs in each pass.
    b = a;
    b[i] ^= 0x80;
    EXPECT_FALSE(plat::same_digest(a, b)) << i;
  }
}

}  // namespace
