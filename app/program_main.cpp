// Program entry of ksn16 and ksn.
#include <cstdio>
#include <cstdlib>

#include "app/message_loop.h"
#include "platform/backend.h"
#include "platform/messages.h"
#include "world/unit_dump.h"

int main(int argc, char** argv) {
  if (!plat::platform_init(plat::config_from_environment(KSN_PALETTE8 != 0))) {
    std::fprintf(stderr, "%s: the display could not be opened\n", argc > 0 ? argv[0] : "ksn");
    return 1;
  }
  static int instance_marker = 0;
  const int result = win_main(&instance_marker, nullptr, plat::join_command_line(argc, argv), plat::SHOW_NORMAL);
  // KSN_UNIT_DUMP=FILE: the units and the random state as the loop left them.
  if (const char* dump = std::getenv("KSN_UNIT_DUMP"); dump != nullptr && dump[0] != 0) write_unit_dump(dump);
  plat::platform_shutdown();
  return result;
}
