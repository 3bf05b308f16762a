/*
 * Keeps a table of script commands added by name and runs them for the script driver. A command
 * that answers pending leaves its poll function behind, and each later script step calls it until
 * it answers done or failed. Until then the driver takes no further line.
 */
#include "platform/headless_commands.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

struct Command {
  ScriptCommand run = nullptr;
  ScriptPoll poll = nullptr;
};
std::map<std::string, Command> g_commands;
ScriptPoll g_pending = nullptr;
std::string g_pending_line;
bool g_failed = false;

void fail(const std::string& line) {
  std::fprintf(stderr, "script: %s failed\n", line.c_str());
  g_failed = true;
  if (!test_mode()) std::exit(1);
}

}  // namespace

bool hook_command(const std::string& cmd, const std::vector<std::string>& args, const std::string& line) {
  auto it = g_commands.find(cmd);
  if (it == g_commands.end()) return false;
  const ScriptStatus s = it->second.run(args);
  if (s == ScriptStatus::failed) fail(line);
  // Pending without a poll function counts as finished, since nothing could be asked again.
  if (s == ScriptStatus::pending && it->second.poll) {
    g_pending = it->second.poll;
    g_pending_line = line;
  }
  return true;
}

bool hook_pending() { return g_pending != nullptr; }

// Call only while hook_pending() is true: the poll pointer is used unchecked.
void hook_step() {
  const ScriptStatus s = g_pending();
  if (s == ScriptStatus::pending) {
    clock_advance_to(tick_count() + 10);
    // Other programs of a test run beside this one: leave them the processor.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return;
  }
  g_pending = nullptr;
  if (s == ScriptStatus::failed) fail(g_pending_line);
}

// Clears the state of a run only; the commands added stay in the table.
void reset_hook_commands() {
  g_pending = nullptr;
  g_failed = false;
}

}  // namespace wm

void headless_add_command(const std::string& name, ScriptCommand run, ScriptPoll poll) {
  if (run) wm::g_commands[name] = wm::Command{run, poll};
}

bool headless_script_failed() { return wm::g_failed; }

}  // namespace plat
