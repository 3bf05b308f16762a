/*
 * A generator step that writes no file and always reports success.
 */
#include "tools/gen.h"

namespace gen {

bool write_base(const std::string& dir) {
  (void)dir;
  return true;
}

}  // namespace gen
