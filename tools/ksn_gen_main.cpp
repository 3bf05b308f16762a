// ksn-gen DIR: writes a complete synthetic game folder into DIR.
#include <cstdio>

#include "tools/gen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ksn-gen DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  if (!gen::make_dirs(dir)) {
    std::fprintf(stderr, "ksn-gen: cannot create %s\n", dir.c_str());
    return 1;
  }
  bool ok = gen::write_base(dir);
  ok = gen::write_graphics(dir) && ok;
  ok = gen::write_world(dir) && ok;
  return ok ? 0 : 1;
}
