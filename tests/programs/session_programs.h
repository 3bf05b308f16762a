// Programs of a network session started as processes on loopback, each
// with its own game folder, scratch folder (script, registry, box log,
// network log, the units as the run left them in "units.bin", and what the
// script writes under "$S/"), computer name and
// virtual clock; and a free port for them.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "platform/net_session.h"
#include "startup_fixture.h"

namespace nettest {

// Whether port is free for TCP and UDP on the loopback address now.
inline bool port_free(std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  const int t = ::socket(AF_INET, SOCK_STREAM, 0), u = ::socket(AF_INET, SOCK_DGRAM, 0);
  const bool both = ::bind(t, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    ::bind(u, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(t);
  ::close(u);
  return both;
}

// A free TCP and UDP port number on the loopback address, below the range
// the kernel hands out by itself: a port from that range could be taken
// between this choice and the program's own bind by any socket bound to
// port 0 meanwhile (every joiner's session query binds one), and hosting
// on it would fail.
inline std::uint16_t free_port() {
  int kernel_first = 32768;
  std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> kernel_first;
  constexpr int first = 10000;
  if (kernel_first - first >= 1000) {
    std::mt19937 pick(std::random_device{}());
    std::uniform_int_distribution<int> port(first, kernel_first - 1);
    for (int attempt = 0; attempt < 100; ++attempt)
      if (const auto p = std::uint16_t(port(pick)); port_free(p)) return p;
  }
  // A range that leaves no room below it: the kernel's choice.
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int t = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(t, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(t, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(t);
    if (port_free(ntohs(a.sin_port))) return ntohs(a.sin_port);
  }
  return 0;
}

// How a program is started: which one, the generator's extra options for
// its game folder, how long it may run, and its own arguments.
struct ProgramOptions {
  std::string program = "ksn16";
  std::vector<std::string> generator_options;
  int seconds = 60;
  std::vector<std::string> arguments;
  std::vector<std::string> removed;  // files of the game folder taken away before the start
};

class Program {
 public:
  Program(const std::string& name, const std::string& script, std::uint16_t port,
          const ProgramOptions& options = ProgramOptions{})
      : name_(name), seconds_(options.seconds) {
    std::vector<std::string> gen_args = {game_.path()};
    gen_args.insert(gen_args.end(), options.generator_options.begin(), options.generator_options.end());
    EXPECT_EQ(run_program(test_bin() + "/tools/ksn-gen", gen_args, {}), 0);
    for (const std::string& f : options.removed) EXPECT_EQ(std::remove((game_ / f).c_str()), 0) << f;
    // "$S/" in the script names the scratch folder (dumps, shots, files).
    std::string text = script;
    for (std::size_t at = text.find("$S/"); at != std::string::npos; at = text.find("$S/", at))
      text.replace(at, 3, scratch_.path() + "/");
    std::ofstream(scratch_ / "script.txt") << text;
    const std::vector<std::string> env = {"KSN_BACKEND=headless",
                                          "KSN_SCRIPT=" + (scratch_ / "script.txt"),
                                          "KSN_REGISTRY=" + (scratch_ / "registry.txt"),
                                          "KSN_BOX_LOG=" + (scratch_ / "boxes.txt"),
                                          "KSN_NET_LOG=" + (scratch_ / "net.log"),
                                          "KSN_UNIT_DUMP=" + (scratch_ / "units.bin"),
                                          "KSN_COMPUTERNAME=" + name,
                                          "KSN_NET_BIND=127.0.0.1",
                                          "KSN_NET_PORT=" + std::to_string(port)};
    pid_ = spawn_program(test_bin() + "/" + options.program, options.arguments, env, game_.path());
    if (pid_ < 0) pid_ = 0;
    started_ = std::chrono::steady_clock::now();
  }
  ~Program() { finish(); }

  // True once the program ended (or was killed after its time).
  bool ended() {
    if (pid_ == 0) return true;
    int st = 0;
    if (waitpid(pid_, &st, WNOHANG) != pid_) {
      if (std::chrono::steady_clock::now() - started_ <= std::chrono::seconds(seconds_)) return false;
      kill(pid_, SIGKILL);
      waitpid(pid_, &st, 0);
      st = -1;
    }
    pid_ = 0;
    status_ = (st != -1 && WIFEXITED(st)) ? WEXITSTATUS(st) : -1;
    return true;
  }
  // The exit status; a program still running after its time is killed (-1).
  int finish() {
    while (!ended()) {
      plat::net_service();  // a raw peer of this process keeps being served
      usleep(5000);
    }
    return status_;
  }

  std::string file(const std::string& name) const {
    const std::vector<std::uint8_t> b = scratch_.read(name);
    return std::string(b.begin(), b.end());
  }
  std::string log() const { return file("net.log"); }
  // A file of the scratch folder, as a script names it.
  std::string path(const std::string& name) const { return scratch_ / name; }
  std::vector<std::string> lines(const std::string& prefix) const {
    std::vector<std::string> out;
    std::istringstream in(log());
    for (std::string l; std::getline(in, l);)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  // Waits until the log holds a line containing text (real seconds).
  bool wait_for(const std::string& text, int seconds = 30) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (log().find(text) != std::string::npos) return true;
      plat::net_service();
      usleep(10000);
    }
    return false;
  }
  const std::string& name() const { return name_; }
  const TempFolder& game() const { return game_; }
  const TempFolder& scratch() const { return scratch_; }

 private:
  std::string name_;
  int seconds_;
  TempFolder game_, scratch_;
  pid_t pid_ = 0;
  int status_ = -1;
  std::chrono::steady_clock::time_point started_;
};

inline bool has_line(const std::vector<std::string>& lines, const std::string& pattern) {
  const std::regex re(pattern);
  for (const std::string& l : lines)
    if (std::regex_search(l, re)) return true;
  return false;
}

}  // namespace nettest
