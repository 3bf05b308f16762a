// SHA-256 (FIPS 180-4) and HMAC-SHA-256 (RFC 2104): the keyed hash of the
// session password's challenge and answer.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace plat {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void update(std::span<const std::uint8_t> bytes);
  Sha256Digest finish();

 private:
  void block(const std::uint8_t* p);
  std::array<std::uint32_t, 8> h_;
  std::array<std::uint8_t, 64> pending_{};
  std::size_t pending_bytes_ = 0;
  std::uint64_t total_bytes_ = 0;
};

Sha256Digest sha256(std::span<const std::uint8_t> bytes);
Sha256Digest hmac_sha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

// Whether two digests are equal, in a time that does not depend on where
// they differ.
bool same_digest(const Sha256Digest& a, const Sha256Digest& b);

// Bytes from the system's source of unpredictable numbers.
void random_bytes(std::span<std::uint8_t> out);

}  // namespace plat
