// The session password's cryptography, from the system's library (OpenSSL's
// libcrypto): HMAC-SHA-256, the comparison of two digests and unpredictable
// bytes. The game's code reaches the library only through these calls.
#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace plat {

using Sha256Digest = std::array<std::uint8_t, 32>;

// HMAC-SHA-256 of message keyed with key (RFC 2104). False when the library
// could not compute it; *out is then all zeros.
[[nodiscard]] bool hmac_sha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message,
                               Sha256Digest* out);

// Whether two digests are equal, in a time that does not depend on where
// they differ.
bool same_digest(const Sha256Digest& a, const Sha256Digest& b);

// Fills out from the system's source of unpredictable numbers. False when
// it could not (out is then all zeros): such bytes must never be used as if
// they were unpredictable.
[[nodiscard]] bool random_bytes(std::span<std::uint8_t> out);

}  // namespace plat
