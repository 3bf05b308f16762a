// The session query under a flood of garbage datagrams: a host served the
// way a game loop serves it (a pass, then the loop's wait) while one thread
// floods its query port and another asks for the session as a joiner does.
// Reports the share of queries left unanswered and the time of a pass.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_run.h"
#include "platform/net_session.h"
#include "platform/net_tcp.h"

namespace {

using Clock = std::chrono::steady_clock;

const plat::NetGuid APP{{7, 7, 7, 7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};

int udp_to(std::uint16_t port, sockaddr_in* to) {
  *to = sockaddr_in{};
  to->sin_family = AF_INET;
  to->sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &to->sin_addr);
  return ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
}

// Garbage datagrams of 1 to 64 bytes at `rate` a second until `stop`;
// counts those sent.
void flood(std::uint16_t port, int rate, const std::atomic<bool>* stop, std::atomic<int>* sent) {
  sockaddr_in to;
  const int fd = udp_to(port, &to);
  std::mt19937 random(1);
  std::uint8_t junk[64];
  const auto every = std::chrono::nanoseconds(1000000000 / rate);
  auto next = Clock::now();
  while (!stop->load()) {
    for (std::uint8_t& b : junk) b = std::uint8_t(random());
    if (::sendto(fd, junk, 1 + random() % 64, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) > 0) ++*sent;
    next += every;
    std::this_thread::sleep_until(next);
  }
  ::close(fd);
}

// Well-formed queries every 50 ms until `stop`, each from its own socket,
// waiting up to a second for its answer; counts both.
void ask(std::uint16_t port, const std::atomic<bool>* stop, std::atomic<int>* asked, std::atomic<int>* answered) {
  std::vector<std::thread> waits;
  while (!stop->load()) {
    waits.emplace_back([port, asked, answered] {
      sockaddr_in to;
      const int fd = udp_to(port, &to);
      const std::vector<std::uint8_t> q = plat::netx::session_query(APP);
      ++*asked;
      (void)::sendto(fd, q.data(), q.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
      pollfd p{fd, POLLIN, 0};
      std::uint8_t buf[512];
      if (::poll(&p, 1, 1000) > 0 && ::recv(fd, buf, sizeof buf, 0) >= 10 &&
          plat::netx::get32(buf) == plat::netx::ANSWER_MAGIC)
        ++*answered;
      ::close(fd);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (std::thread& t : waits) t.join();
}

// Arguments: the loop's wait between passes (ms), garbage datagrams a second.
// The flood lasts 6 s (1 s in a brief run). The run fails unless the flood
// was sent, the queries asked and some of them answered: a host that
// answered none measured nothing.
void BM_QueriesUnderFlood(benchmark::State& state) {
  const int wait_ms = int(state.range(0));
  const int rate = int(state.range(1));
  ::setenv("KSN_NET_BIND", "127.0.0.1", 1);
  ::setenv("KSN_NET_PORT", "0", 1);
  plat::NetHandle h = plat::net_create(plat::NET_PROVIDER_TCP);
  plat::NetSessionDesc d;
  d.application = APP;
  d.name = "HOTE";
  d.max_players = 4;
  std::uint32_t id = 0;
  if (plat::net_open(h, d, true) != plat::NET_OK || plat::net_create_player(h, "HOTE", &id) != plat::NET_OK) {
    state.SkipWithError("no session");
    return;
  }
  const std::uint16_t port = plat::net_host_port(h);
  for (auto _ : state) {
    std::atomic<bool> stop{false};
    std::atomic<int> asked{0}, answered{0}, sent{0};
    std::thread flooder(flood, port, rate, &stop, &sent);
    std::thread asker(ask, port, &stop, &asked, &answered);
    double pass_us = 0, worst_us = 0;
    long passes = 0;
    const auto end = Clock::now() + std::chrono::seconds(brief_run() ? 1 : 6);
    while (Clock::now() < end) {
      const auto t0 = Clock::now();
      plat::net_service();
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      pass_us += us;
      worst_us = std::max(worst_us, us);
      ++passes;
      std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
    }
    stop = true;
    flooder.join();
    // The last queries' answers come from the passes after the flood.
    const auto drain = Clock::now() + std::chrono::milliseconds(1100);
    while (Clock::now() < drain) {
      plat::net_service();
      std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
    }
    asker.join();
    state.counters["queries"] = asked.load();
    state.counters["missed_pct"] = asked.load() ? 100.0 * (asked.load() - answered.load()) / asked.load() : 0;
    state.counters["pass_us"] = passes ? pass_us / double(passes) : 0;
    state.counters["worst_pass_us"] = worst_us;
    if (sent.load() == 0 || asked.load() == 0 || answered.load() == 0) {
      state.SkipWithError("no flood, no query or no answer");
      break;
    }
  }
  plat::net_release(h);
}
BENCHMARK(BM_QueriesUnderFlood)
    ->ArgsProduct({{10, 55, 100}, {2400, 20000}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
