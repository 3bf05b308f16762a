/*
 * Counts help requests, remembers the last file name asked for and writes one line to stderr per
 * request; the command number is printed but not stored.
 */
#include "platform/help.h"

#include <cstdio>

namespace plat {
namespace {
int g_requests = 0;
std::string g_help_last;
}  // namespace

bool open_help(const std::string& help_file, unsigned command) {
  ++g_requests;
  g_help_last = help_file;
  std::fprintf(stderr, "ksn: help requested (%s, command %u); no viewer for this format\n", help_file.c_str(),
               command);
  return true;
}

int help_request_count() { return g_requests; }
const std::string& last_help_file() { return g_help_last; }

}  // namespace plat
