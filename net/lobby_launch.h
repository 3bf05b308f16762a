// Starting straight into a network game from the command line, as a lobby
// program would: `--host [--name NAME]` creates the session
// "Kestrane - NAME" and opens the master's lobby; `--join HOST[:PORT]
// [--name NAME]` asks that address alone for its session and joins it.
// `--password WORD` with either: the session's password (the host asks
// every joiner for it), or the answer to the host's question.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct lobby_launch_request {
  std::uint8_t present = 0;  // an option was given: the line is no level
  std::uint8_t bad = 0;      // an unknown option, a value missing or bad
  std::uint8_t host = 0;     // --host, else --join
  std::string name;          // the player's name, 19 characters at most; empty: the computer's
  std::string address;       // --join: a name, an IPv4 address or an [IPv6] one
  std::uint16_t port = 0;    // --join: 0 for KSN_NET_PORT, else 22350
  std::string password;      // --password; empty: none
};
extern lobby_launch_request lobby_launch;
extern std::int32_t lobby_host_flag;  // this machine created the lobby's session

constexpr std::size_t LOBBY_NAME_KEPT = 19;

// Takes the options and their values out of args (the program's arguments
// without its name); the rest is returned in order.
std::vector<std::string> take_lobby_options(const std::vector<std::string>& args, lobby_launch_request* out);
