/*
 * Copying goes through the pointer lookup, so both calls agree on which ids are unknown.
 */
#include "resources/string_table.h"

#include <cstring>

namespace res {

const char* find_string(int id) { return nullptr; }

int load_string(int id, char* buf, int size) {
  // Without room for the terminator, buf stays untouched.
  if (buf == nullptr || size <= 0) return 0;
  const char* s = find_string(id);
  if (s == nullptr) {
    buf[0] = 0;
    return 0;
  }
  std::size_t n = std::strlen(s);
  if (n > std::size_t(size - 1)) n = std::size_t(size - 1);
  std::memcpy(buf, s, n);
  buf[n] = 0;
  return int(n);
}

}  // namespace res
