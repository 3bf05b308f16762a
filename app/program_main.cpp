// Program entry of ksn16 and ksn.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/message_loop.h"
#include "net/lobby_launch.h"
#include "platform/backend.h"
#include "platform/messages.h"
#include "world/unit_dump.h"

int main(int argc, char** argv) {
  if (!plat::platform_init(plat::config_from_environment(KSN_PALETTE8 != 0))) {
    std::fprintf(stderr, "%s: the program cannot start\n", argc > 0 ? argv[0] : "ksn");
    return 1;
  }
  static int instance_marker = 0;
  // The lobby options go before the rest becomes the command line; a line
  // that held one names no level.
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i)
    if (argv[i] != nullptr) args.emplace_back(argv[i]);
  const std::vector<std::string> rest = take_lobby_options(args, &lobby_launch);
  std::vector<char*> kept{argc > 0 ? argv[0] : nullptr};
  for (const std::string& a : rest) kept.push_back(const_cast<char*>(a.c_str()));
  const std::string line = lobby_launch.present == 0 ? plat::join_command_line(int(kept.size()), kept.data()) : "";
  const int result = win_main(&instance_marker, nullptr, line, plat::SHOW_NORMAL);
  // KSN_UNIT_DUMP=FILE: the units and the random state as the loop left them.
  if (const char* dump = std::getenv("KSN_UNIT_DUMP"); dump != nullptr && dump[0] != 0) write_unit_dump(dump);
  plat::platform_shutdown();
  return result;
}
