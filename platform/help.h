// The help file. No viewer for the game's help format exists here: a
// request is logged and otherwise ignored. Nothing is ever started through
// a shell.
#pragma once
#include <string>

namespace plat {

// Logs the request; true (the request was taken).
bool open_help(const std::string& help_file, unsigned command);
// How many requests were made (tests).
int help_request_count();
const std::string& last_help_file();

}  // namespace plat
