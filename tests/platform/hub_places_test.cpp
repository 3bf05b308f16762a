// A hosted session cannot be locked out: streams that say hello and never
// create a player keep no place from a real joiner, whatever addresses they
// come from; and the session query is answered only by as many bytes as it
// carried.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "loopback_fixture.h"

namespace nettest {
namespace {

class HubPlaces : public Loopback {
 protected:
  // Streams from source that connect and say hello; each is kept.
  void squat(const std::string& source, int n) {
    for (int k = 0; k < n; ++k) {
      auto p = std::make_unique<RawPeer>();
      ASSERT_TRUE(p->connect_to("127.0.0.1", port_, source)) << source;
      ASSERT_TRUE(p->hello(APP, plat::NetGuid{}));
      plat::net_service();
      squatters_.push_back(std::move(p));
    }
  }
  // The squatting streams the hub still holds open.
  int still_open() {
    int n = 0;
    for (int pass = 0; pass < 20; ++pass) plat::net_service();
    for (auto& p : squatters_) n += p->closed_within(20) ? 0 : 1;
    return n;
  }
  std::vector<std::unique_ptr<RawPeer>> squatters_;
};

TEST_F(HubPlaces, SquattingStreamsKeepNoRealJoinerOut) {
  const struct {
    const char* what;
    std::vector<std::string> sources;  // one squatting address a group
    int each;
    int open_at_most;
  } rows[] = {
      // One address: it keeps four waiting streams, the rest are given up.
      {"one address, 20 streams", {"127.0.0.2"}, 20, 4},
      // Sixteen addresses fill the table; the joiner takes the place of the
      // oldest of them.
      {"sixteen addresses",
       {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6", "127.0.0.7", "127.0.0.8", "127.0.0.9",
        "127.0.0.10", "127.0.0.11", "127.0.0.12", "127.0.0.13", "127.0.0.14", "127.0.0.15", "127.0.0.16",
        "127.0.0.17"},
       1,
       15},
      // Four addresses, four each: full again.
      {"four addresses, four each", {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}, 4, 15},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    squatters_.clear();
    std::uint32_t ids[3] = {};
    NetHandle h = host(&ids[0]);
    ASSERT_NE(h, nullptr);
    for (const std::string& s : r.sources) ASSERT_NO_FATAL_FAILURE(squat(s, r.each));
    // Two real players join from the host's own address while the squat
    // goes on, and their messages go through.
    NetHandle j1 = nullptr, j2 = nullptr;
    ASSERT_EQ(join(&j1, &ids[1], "JOUEUR1"), plat::NET_OK);
    ASSERT_NO_FATAL_FAILURE(squat(r.sources[0], 1));
    ASSERT_EQ(join(&j2, &ids[2], "JOUEUR2"), plat::NET_OK);
    const std::uint8_t m[] = {7, 8, 9};
    ASSERT_EQ(plat::net_send(j1, ids[1], ids[2], m, sizeof m), plat::NET_OK);
    bool got = false;
    for (const Got& g : receive(j2, 2))
      got = got || (g.from == ids[1] && g.bytes == std::vector<std::uint8_t>(m, m + sizeof m));
    EXPECT_TRUE(got);
    EXPECT_LE(still_open(), r.open_at_most);
    release(j1);
    release(j2);
    release(h);
  }
}

// A squatter at its limit gives up its own oldest stream for a new one; a
// stream that created its player is never given up for a newcomer.
TEST_F(HubPlaces, AStreamWithAPlayerIsNeverGivenUp) {
  std::uint32_t host_id = 0;
  NetHandle h = host(&host_id);
  ASSERT_NE(h, nullptr);
  const plat::NetGuid instance = query(make())[0].instance;
  RawPeer player;
  ASSERT_TRUE(player.connect_to("127.0.0.1", port_, "127.0.0.2"));
  ASSERT_TRUE(player.hello(APP, instance));
  plat::netx::Frame f;
  ASSERT_TRUE(player.read_frame(&f, 2000));
  ASSERT_TRUE(player.create_player("PAIR"));
  ASSERT_TRUE(player.read_frame(&f, 2000));
  ASSERT_EQ(plat::netx::get32(f.bytes.data()), plat::netx::CTL_PLAYER);
  EXPECT_NE(plat::netx::get32(f.bytes.data() + 4), 0u);
  ASSERT_NO_FATAL_FAILURE(squat("127.0.0.2", 30));
  ASSERT_NO_FATAL_FAILURE(squat("127.0.0.3", 30));
  EXPECT_LE(still_open(), 8);
  EXPECT_FALSE(player.closed_within(100));
}

TEST_F(HubPlaces, AQueryShorterThanTheAnswerIsNotAnswered) {
  std::uint32_t host_id = 0;
  ASSERT_NE(host(&host_id), nullptr);
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port_);
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  const std::vector<std::uint8_t> full = plat::netx::session_query(APP);
  const std::vector<std::uint8_t> short_query(full.begin(), full.begin() + 24);  // what older builds sent
  for (const auto* q : {&short_query, &full}) {
    SCOPED_TRACE(q->size());
    (void)::sendto(fd, q->data(), q->size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    std::uint8_t buf[512];
    ssize_t got = -1;
    for (int k = 0; k < 100 && got < 0; ++k) {
      plat::net_service();
      got = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
      if (got < 0) plat::netx::wait_readable({fd}, 5);
    }
    if (q == &short_query) {
      EXPECT_LT(got, 0);
    } else {
      ASSERT_GT(got, 10);
      EXPECT_EQ(plat::netx::get32(buf), plat::netx::ANSWER_MAGIC);
      EXPECT_LE(std::size_t(got), q->size());
    }
  }
  ::close(fd);
}

}  // namespace
}  // namespace nettest
