// Script commands that program modules add to the headless backend (the
// network module's `net` lines, for instance). A command runs once with the
// words that follow its name; while it answers pending, every step of the
// message loops polls it and moves the virtual clock 10 ms.
#pragma once
#include <string>
#include <vector>

namespace plat {

enum class ScriptStatus { done, pending, failed };
using ScriptCommand = ScriptStatus (*)(const std::vector<std::string>& args);
using ScriptPoll = ScriptStatus (*)();

// Adds (or replaces) the command that starts with name.
void headless_add_command(const std::string& name, ScriptCommand run, ScriptPoll poll);

// A command that fails ends a scripted program with status 1; in the test
// mode of headless_reset the failure is only recorded.
bool headless_script_failed();

}  // namespace plat
