/*
 * Reports success at once and writes nothing, whatever folder is given.
 */
#include "tools/gen.h"

namespace gen {

bool write_graphics(const std::string& dir) {
  (void)dir;
  return true;
}

}  // namespace gen
