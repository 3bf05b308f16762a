/*
 * Computes SHA-256 over data that may arrive in pieces, and builds the keyed hash on top of it.
 * update() cuts the input into 64-byte blocks, block() mixes each into the eight words of h_, and
 * finish() pads the tail and writes those words out as bytes. One object serves one message:
 * finish() runs its padding through the same state, so hash the next message with a new object.
 * hmac_sha256() uses two such objects, one for the inner and one for the outer hash.
 */
#include "platform/hmac_sha256.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace plat {
namespace {

constexpr std::array<std::uint32_t, 64> round_constants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must stay within 1 to 31: with 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
constexpr std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

constexpr std::size_t block_bytes = 64;

}  // namespace

Sha256::Sha256()
    : h_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

// Reads exactly 64 bytes at p as sixteen big-endian words, so the result does not depend on the
// machine's byte order.
void Sha256::block(const std::uint8_t* p) {
  std::array<std::uint32_t, 64> w;
  for (std::size_t i = 0; i < 16; ++i)
    w[i] = (std::uint32_t(p[4 * i]) << 24) | (std::uint32_t(p[4 * i + 1]) << 16) | (std::uint32_t(p[4 * i + 2]) << 8) |
           std::uint32_t(p[4 * i + 3]);
  // Stretches the 16 message words to 64, one for each round; all additions wrap modulo 2^32, as
  // the algorithm requires.
  for (std::size_t i = 16; i < 64; ++i) {
    const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + round_constants[i] +
                             w[i];
    const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // The round results are added to the old state instead of replacing it, which chains each block
  // to the ones before.
  h_[0] += a;
  h_[1] += b;
  h_[2] += c;
  h_[3] += d;
  h_[4] += e;
  h_[5] += f;
  h_[6] += g;
  h_[7] += h;
}

// Between calls pending_ holds fewer than 64 bytes. For example, 100 bytes into a new object hash
// one block and leave 36; another 30 use 28 to complete the second block and leave 2.
void Sha256::update(std::span<const std::uint8_t> bytes) {
  total_bytes_ += bytes.size();
  std::size_t at = 0;
  if (pending_bytes_ != 0) {
    const std::size_t take = std::min(block_bytes - pending_bytes_, bytes.size());
    std::memcpy(pending_.data() + pending_bytes_, bytes.data(), take);
    pending_bytes_ += take;
    at = take;
    if (pending_bytes_ < block_bytes) return;
    block(pending_.data());
    pending_bytes_ = 0;
  }
  for (; bytes.size() - at >= block_bytes; at += block_bytes) block(bytes.data() + at);
  if (at < bytes.size()) {
    std::memcpy(pending_.data(), bytes.data() + at, bytes.size() - at);
    pending_bytes_ = bytes.size() - at;
  }
}

Sha256Digest Sha256::finish() {
  // Taken before the padding, because the update() calls below also add to total_bytes_.
  const std::uint64_t bits = total_bytes_ * 8;
  const std::uint8_t one = 0x80;
  // The padding is a 0x80 byte, then zeros until 8 bytes of a block are left for the length. A
  // 3-byte message gets 0x80 and 52 zeros; with 60 bytes pending, the zeros fill that block and
  // run on to byte 56 of the next.
  update(std::span<const std::uint8_t>(&one, 1));
  const std::uint8_t zero = 0;
  while (pending_bytes_ != block_bytes - 8) update(std::span<const std::uint8_t>(&zero, 1));
  std::array<std::uint8_t, 8> length;
  for (std::size_t i = 0; i < 8; ++i) length[i] = std::uint8_t(bits >> (56 - 8 * i));
  update(length);
  Sha256Digest out;
  for (std::size_t i = 0; i < 8; ++i)
    for (std::size_t k = 0; k < 4; ++k) out[4 * i + k] = std::uint8_t(h_[i] >> (24 - 8 * k));
  return out;
}

Sha256Digest sha256(std::span<const std::uint8_t> bytes) {
  Sha256 s;
  s.update(bytes);
  return s.finish();
}

Sha256Digest hmac_sha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
  // A key longer than a block is hashed first; a shorter one is padded with zeros.
  std::array<std::uint8_t, block_bytes> k{};
  // A key of exactly 64 bytes is used as it is; one of 65 is replaced by its 32-byte digest.
  if (key.size() > block_bytes) {
    const Sha256Digest d = sha256(key);
    std::memcpy(k.data(), d.data(), d.size());
  } else if (!key.empty()) {
    std::memcpy(k.data(), key.data(), key.size());
  }
  std::array<std::uint8_t, block_bytes> pad;
  for (std::size_t i = 0; i < block_bytes; ++i) pad[i] = std::uint8_t(k[i] ^ 0x36);
  Sha256 inner;
  inner.update(pad);
  inner.update(message);
  const Sha256Digest inner_digest = inner.finish();
  // The second pad is made from k again, since pad now holds the inner one.
  for (std::size_t i = 0; i < block_bytes; ++i) pad[i] = std::uint8_t(k[i] ^ 0x5c);
  Sha256 outer;
  outer.update(pad);
  outer.update(inner_digest);
  return outer.finish();
}

bool same_digest(const Sha256Digest& a, const Sha256Digest& b) {
  std::uint8_t differ = 0;
  // Collects the differing bits of all 32 bytes with no early exit, which keeps the time
  // independent of the contents.
  for (std::size_t i = 0; i < a.size(); ++i) differ = std::uint8_t(differ | (a[i] ^ b[i]));
  return differ == 0;
}

void random_bytes(std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    // The call may give fewer bytes than asked for or be interrupted by a signal, so the loop asks
    // again for what is still missing.
    const ssize_t got = ::getrandom(out.data() + done, out.size() - done, 0);
    if (got > 0) {
      done += std::size_t(got);
    } else if (got < 0 && errno != EINTR) {
      // No such call: the library's device (the system's entropy source too).
      std::random_device rd;
      for (; done < out.size(); ++done) out[done] = std::uint8_t(rd());
    }
  }
}

}  // namespace plat
