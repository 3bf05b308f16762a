/*
 * Wraps the library's calls so that a failure is told by false and leaves the output all zeros,
 * never partly filled.
 */
#include "platform/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "platform/faults.h"

namespace plat {

bool hmac_sha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message, Sha256Digest* out) {
  out->fill(0);
  // The library takes the key length as an int, so a longer key is refused instead of being cut by
  // the cast.
  if (key.size() > std::size_t(INT_MAX)) return false;
  // An empty key is a valid key: the library is given a pointer all the same.
  static const std::uint8_t no_key = 0;
  unsigned int size = 0;
  const unsigned char* made = HMAC(EVP_sha256(), key.empty() ? &no_key : key.data(), int(key.size()), message.data(),
                                   message.size(), out->data(), &size);
  if (made == nullptr || size != out->size()) {
    out->fill(0);
    return false;
  }
  return true;
}

bool same_digest(const Sha256Digest& a, const Sha256Digest& b) {
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool random_bytes(std::span<std::uint8_t> out) {
  // An injected fault takes the same path as a failure of the library.
  bool ok = !fault_hit(Fault::random_bytes);
  for (std::size_t done = 0; ok && done < out.size();) {
    // RAND_bytes counts in int, so a larger buffer is filled in pieces.
    const int n = int(std::min<std::size_t>(out.size() - done, INT_MAX));
    ok = RAND_bytes(out.data() + done, n) == 1;
    done += std::size_t(n);
  }
  // This also wipes the pieces filled before the one that failed.
  if (!ok) std::fill(out.begin(), out.end(), std::uint8_t(0));
  return ok;
}

}  // namespace plat
