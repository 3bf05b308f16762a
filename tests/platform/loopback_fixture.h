// Sessions over loopback TCP in one process: a host on a free port of
// 127.0.0.1, joins through the session query, and what each object receives.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/net_session.h"
#include "raw_peer.h"

namespace nettest {

using plat::NetHandle;

// Opens real sessions between objects of one process and collects the messages each receives. host
// must run before join or query: it lets the system choose a port, then publishes it in
// KSN_NET_PORT, where the later calls find it. Every handle comes from make, which records it in
// handles_, and TearDown releases those that a test has not released itself. receive polls one
// object until enough messages have come or its time is up.
inline const plat::NetGuid APP{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};

struct Got {
  std::uint32_t from = 0, to = 0;
  std::vector<std::uint8_t> bytes;
  // A system message carries its type in bytes 0 to 3 and an id in bytes 4 to 7. Messages too
  // short to hold the field give 0 instead of reading past the end.
  std::uint32_t system_type() const { return bytes.size() >= 4 ? plat::netx::get32(bytes.data()) : 0; }
  std::uint32_t system_id() const { return bytes.size() >= 8 ? plat::netx::get32(bytes.data() + 4) : 0; }
};

// The steady clock keeps deadlines right even if the system time is changed during a test.
inline std::uint64_t now_ms() {
  using namespace std::chrono;
  return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class Loopback : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless_reset();
    ::setenv("KSN_NET_BIND", "127.0.0.1", 1);
    ::setenv("KSN_NET_PORT", "0", 1);
    plat::net_set_hello_timeout_ms(5000);
    plat::net_set_player_timeout_ms(10000);
  }
  void TearDown() override {
    for (NetHandle h : handles_) plat::net_release(h);
    // Puts back the values of SetUp, so that timeouts shortened by one test do not reach tests
    // outside this fixture.
    plat::net_set_hello_timeout_ms(5000);
    plat::net_set_player_timeout_ms(10000);
  }

  // Returns null if the session cannot be opened; the handle then stays in handles_ and is still
  // released by TearDown.
  NetHandle host(std::uint32_t* id, const char* bind = "127.0.0.1") {
    ::setenv("KSN_NET_BIND", bind, 1);
    ::setenv("KSN_NET_PORT", "0", 1);
    NetHandle h = make();
    plat::NetSessionDesc d;
    d.application = APP;
    d.name = "Kestrane - HOTE";
    d.max_players = 4;
    d.flags = plat::NET_SESSION_KEEPALIVE | plat::NET_SESSION_MIGRATEHOST;
    if (plat::net_open(h, d, true) != plat::NET_OK) return nullptr;
    port_ = plat::net_host_port(h);
    ::setenv("KSN_NET_PORT", std::to_string(port_).c_str(), 1);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_EQ(plat::net_create_player(h, "HOTE", id), plat::NET_OK);
    return h;
  }

  std::vector<plat::NetSessionDesc> query(NetHandle h, const plat::NetGuid& app = APP) {
    std::vector<plat::NetSessionDesc> found;
    plat::net_enum_sessions(
        h, app,
        [](const plat::NetSessionDesc& d, void* c) {
          // The callback captures nothing, so the result vector reaches it through the context
          // pointer.
          static_cast<std::vector<plat::NetSessionDesc>*>(c)->push_back(d);
          return true;
        },
        &found);
    return found;
  }

  // Joins the one session listed; the result of opening.
  int join(NetHandle* out, std::uint32_t* id, const char* name) {
    NetHandle h = make();
    *out = h;
    const std::vector<plat::NetSessionDesc> found = query(h);
    // Anything but exactly one listed session gives -1. The handle has already been stored in out
    // by then, so the caller can still release it.
    if (found.size() != 1) return -1;
    const int rc = plat::net_open(h, found[0], false);
    if (rc != plat::NET_OK) return rc;
    return plat::net_create_player(h, name, id);
  }

  // A host and two joiners (h[0] to h[2], their players ids[0] to ids[2]),
  // past the notices of their joining.
  void host_and_two_joiners(NetHandle h[3], std::uint32_t ids[3]) {
    h[0] = host(&ids[0]);
    ASSERT_NE(h[0], nullptr);
    for (int k = 1; k < 3; ++k) ASSERT_EQ(join(&h[k], &ids[k], "J"), plat::NET_OK);
    // The host is told of both joiners and the first joiner only of the second, hence 2 and 1; the
    // last to join has no later arrival to hear of. These messages are dropped so that a test
    // counts only its own.
    receive(h[0], 2);
    receive(h[1], 1);
  }

  NetHandle make() {
    NetHandle h = plat::net_create(plat::NET_PROVIDER_TCP);
    handles_.push_back(h);
    return h;
  }
  void release(NetHandle h) {
    plat::net_release(h);
    // Taken out of the list so that TearDown does not release it a second time.
    std::erase(handles_, h);
  }

  // Everything h receives until count messages came or ms passed.
  static std::vector<Got> receive(NetHandle h, std::size_t count, int ms = 3000) {
    std::vector<Got> out;
    const std::uint64_t end = now_ms() + std::uint64_t(ms);
    std::vector<std::uint8_t> buf(plat::NET_MAX_MESSAGE);
    while (out.size() < count) {
      Got g;
      // Size goes in as the buffer's capacity and comes back as the message's length, so it must
      // be set anew on each pass.
      std::uint32_t size = std::uint32_t(buf.size());
      if (plat::net_receive(h, &g.from, &g.to, buf.data(), &size) == plat::NET_OK) {
        g.bytes.assign(buf.begin(), buf.begin() + size);
        out.push_back(g);
      } else if (now_ms() >= end) {
        // The time is looked at only when nothing was waiting, so messages already queued are
        // still taken after the deadline. The result may hold fewer than count.
        break;
      } else {
        plat::netx::wait_readable({}, 1);
      }
    }
    return out;
  }

  std::uint16_t port_ = 0;
  std::vector<NetHandle> handles_;
};

}  // namespace nettest
