#include "sound/effect_paths.h"

#include "resources/string_table.h"

// The text is replaced, not used as a format: it comes from the string
// table and the name is the caller's.
std::string effect_path(const char* name) {
  const char* s = res::find_string(20035);
  std::string path = s != nullptr ? s : ".\\fx\\%s";
  const std::size_t at = path.find("%s");
  if (at != std::string::npos) path.replace(at, 2, name != nullptr ? name : "");
  return path;
}
