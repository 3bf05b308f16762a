#include "net/net_script.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>
#include "net/connection_screen.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "platform/headless_commands.h"

namespace {

struct await_state {
  bool machines = false;
  long target = 0;
  std::chrono::steady_clock::time_point deadline;
};
await_state waiting;

bool number(const std::string& s, long low, long high, long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (end == nullptr || *end != 0 || v < low || v > high) return false;
  *out = v;
  return true;
}

plat::ScriptStatus poll_await() {
  const bool reached = waiting.machines ? connected_machines == waiting.target
                                        : long(net_messages_handed) >= waiting.target;
  if (reached) return plat::ScriptStatus::done;
  if (std::chrono::steady_clock::now() >= waiting.deadline) return plat::ScriptStatus::failed;
  return plat::ScriptStatus::pending;
}

plat::ScriptStatus run_net(const std::vector<std::string>& args) {
  using plat::ScriptStatus;
  if (args.empty()) return ScriptStatus::failed;
  const std::string& what = args[0];
  if (what == "host" && args.size() == 1) return connection_host_game() != 0 ? ScriptStatus::done : ScriptStatus::failed;
  if (what == "join" && args.size() == 1) return connection_join_game() != 0 ? ScriptStatus::done : ScriptStatus::failed;
  if (what == "send" && args.size() >= 3) {
    long type = 0, dest = 0;
    if (!number(args[1], 0, 1000000, &type) || !number(args[2], 0, 255, &dest)) return ScriptStatus::failed;
    std::string text;
    for (std::size_t i = 3; i < args.size(); ++i) text += (i > 3 ? " " : "") + args[i];
    send_game_message(std::uint32_t(type), std::uint8_t(dest), text.data(), std::uint32_t(text.size()));
    return ScriptStatus::done;
  }
  if (what == "await" && args.size() == 4 && (args[1] == "machines" || args[1] == "messages")) {
    long n = 0, seconds = 0;
    if (!number(args[2], 0, 1000000, &n) || !number(args[3], 1, 3600, &seconds)) return ScriptStatus::failed;
    waiting.machines = args[1] == "machines";
    waiting.target = n;
    waiting.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    return poll_await();
  }
  return ScriptStatus::failed;
}

}  // namespace

void register_net_script_commands() { plat::headless_add_command("net", run_net, poll_await); }
