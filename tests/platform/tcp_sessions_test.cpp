// Sessions over loopback TCP in one process: the query, joins, relaying in
// order through the hub, refusals, cut-off peers and the system notices.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "loopback_fixture.h"

namespace nettest {
namespace {

TEST_F(Loopback, ASessionQueryListsTheHostsSession) {
  for (const char* bind : {"127.0.0.1", "::1"}) {
    SCOPED_TRACE(bind);
    std::uint32_t host_id = 0;
    NetHandle h = host(&host_id, bind);
    if (h == nullptr && std::string(bind) == "::1") GTEST_SKIP() << "no IPv6 loopback here";
    ASSERT_NE(h, nullptr);
    NetHandle c = make();
    const std::vector<plat::NetSessionDesc> found = query(c);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Kestrane - HOTE");
    EXPECT_EQ(found[0].application, APP);
    EXPECT_FALSE(found[0].instance.is_null());
    EXPECT_EQ(found[0].max_players, 4u);
    EXPECT_EQ(found[0].current_players, 1u);
    ASSERT_EQ(plat::net_open(c, found[0], false), plat::NET_OK);
    EXPECT_EQ(plat::net_host_player(c), host_id);
    // Another application finds nothing.
    plat::NetGuid other = APP;
    other.bytes[0] = 99;
    EXPECT_TRUE(query(make(), other).empty());
    release(c);
    release(h);
  }
}

TEST_F(Loopback, AHostAndThreeClientsAllToAllInOrderThroughTheHub) {
  std::uint32_t ids[4] = {};
  NetHandle h[4] = {};
  h[0] = host(&ids[0]);
  ASSERT_NE(h[0], nullptr);
  for (int k = 1; k < 4; ++k) ASSERT_EQ(join(&h[k], &ids[k], ("JOUEUR" + std::to_string(k)).c_str()), plat::NET_OK);
  // The host heard of each newcomer, with its name; the first client of the
  // two after it.
  std::vector<Got> created = receive(h[0], 3);
  ASSERT_EQ(created.size(), 3u);
  for (int k = 1; k < 4; ++k) {
    EXPECT_EQ(created[std::size_t(k - 1)].from, plat::NET_SYSTEM_PLAYER);
    EXPECT_EQ(created[std::size_t(k - 1)].system_type(), plat::NET_SYS_CREATE_PLAYER);
    EXPECT_EQ(created[std::size_t(k - 1)].system_id(), ids[k]);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(created[std::size_t(k - 1)].bytes.data() + 8)),
              "JOUEUR" + std::to_string(k));
  }
  EXPECT_EQ(receive(h[1], 2).size(), 2u);
  EXPECT_EQ(receive(h[2], 1).size(), 1u);

  // Every player sends 20 numbered messages to all, turn by turn, and one
  // to a single player in the middle.
  constexpr int N = 20;
  for (int n = 0; n < N; ++n) {
    for (int k = 0; k < 4; ++k) {
      const std::vector<std::uint8_t> m{std::uint8_t(k), std::uint8_t(n)};
      ASSERT_EQ(plat::net_send(h[k], ids[k], plat::NET_ALL_PLAYERS, m.data(), 2), plat::NET_OK);
    }
    if (n == N / 2) {
      const std::uint8_t direct[3] = {9, 9, 9};
      ASSERT_EQ(plat::net_send(h[1], ids[1], ids[3], direct, 3), plat::NET_OK);
    }
  }
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const std::size_t expect = 3 * N + (r == 3 ? 1 : 0);
    const std::vector<Got> got = receive(h[r], expect);
    ASSERT_EQ(got.size(), expect);
    std::map<int, int> next;
    for (const Got& g : got) {
      if (g.bytes.size() == 3) {
        EXPECT_EQ(g.from, ids[1]);
        EXPECT_EQ(g.to, ids[3]);
        EXPECT_EQ(next[1], N / 2 + 1);  // after the sender's earlier messages
        continue;
      }
      ASSERT_EQ(g.bytes.size(), 2u);
      const int k = g.bytes[0];
      ASSERT_NE(k, r);  // nobody hears its own
      EXPECT_EQ(g.from, ids[k]);
      EXPECT_EQ(g.bytes[1], next[k]++) << "from " << k;
    }
  }
}

TEST_F(Loopback, AFifthJoinAndAJoinAfterClosingTheSessionFail) {
  std::uint32_t ids[5] = {};
  NetHandle h[5] = {};
  h[0] = host(&ids[0]);
  ASSERT_NE(h[0], nullptr);
  for (int k = 1; k < 4; ++k) ASSERT_EQ(join(&h[k], &ids[k], "J"), plat::NET_OK);
  EXPECT_EQ(join(&h[4], &ids[4], "CINQ"), plat::NET_JOINREFUSED);
  // One leaves: a fourth player may come again, unless the host closed the
  // session to newcomers.
  release(h[3]);
  receive(h[0], 4, 500);
  plat::NetSessionDesc d;
  ASSERT_EQ(plat::net_get_session_desc(h[0], &d), plat::NET_OK);
  d.flags = plat::NET_SESSION_NEWPLAYERSDISABLED | plat::NET_SESSION_JOINDISABLED;
  ASSERT_EQ(plat::net_set_session_desc(h[0], d), plat::NET_OK);
  NetHandle late = nullptr;
  std::uint32_t late_id = 0;
  EXPECT_EQ(join(&late, &late_id, "TARD"), plat::NET_JOINREFUSED);
  d.flags = 0;
  ASSERT_EQ(plat::net_set_session_desc(h[0], d), plat::NET_OK);
  release(late);
  EXPECT_EQ(join(&late, &late_id, "TARD"), plat::NET_OK);
}

TEST_F(Loopback, AFrameOverTheCapCutsItsSender) {
  std::uint32_t host_id = 0;
  NetHandle h = host(&host_id);
  ASSERT_NE(h, nullptr);
  NetHandle probe = make();
  const std::vector<plat::NetSessionDesc> found = query(probe);
  ASSERT_EQ(found.size(), 1u);
  RawPeer raw;
  ASSERT_TRUE(raw.connect_to("127.0.0.1", port_));
  ASSERT_TRUE(raw.hello(APP, found[0].instance));
  plat::netx::Frame f;
  ASSERT_TRUE(raw.read_frame(&f, 2000));
  EXPECT_EQ(plat::netx::get32(f.bytes.data()), plat::netx::CTL_WELCOME);
  EXPECT_EQ(plat::netx::get32(f.bytes.data() + 4), host_id);
  ASSERT_TRUE(raw.create_player("BRUTE"));
  ASSERT_TRUE(raw.read_frame(&f, 2000));
  const std::uint32_t raw_id = plat::netx::get32(f.bytes.data() + 4);
  ASSERT_NE(raw_id, 0u);
  ASSERT_EQ(receive(h, 1).size(), 1u);  // created
  // A message the layer cannot carry: the hub cuts the stream.
  ASSERT_TRUE(raw.send_frame(raw_id, 0, {1, 2, 3}, plat::NET_MAX_MESSAGE + 1));
  const std::vector<Got> gone = receive(h, 1);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].system_type(), plat::NET_SYS_DESTROY_PLAYER);
  EXPECT_EQ(gone[0].system_id(), raw_id);
  EXPECT_TRUE(raw.closed_within(2000));
  // The layer never sends such a message itself.
  std::vector<std::uint8_t> big(plat::NET_MAX_MESSAGE + 1);
  EXPECT_EQ(plat::net_send(h, host_id, 0, big.data(), std::uint32_t(big.size())), plat::NET_INVALIDPARAMS);
}

TEST_F(Loopback, ASilentOrMisbehavingConnectionIsCutOff) {
  plat::net_set_hello_timeout_ms(300);
  std::uint32_t host_id = 0;
  NetHandle h = host(&host_id);
  ASSERT_NE(h, nullptr);
  RawPeer silent, early, wrong_app;
  ASSERT_TRUE(silent.connect_to("127.0.0.1", port_));
  ASSERT_TRUE(early.connect_to("127.0.0.1", port_));
  ASSERT_TRUE(wrong_app.connect_to("127.0.0.1", port_));
  ASSERT_TRUE(early.send_frame(5, 0, {1}));  // a message before any hello
  plat::NetGuid other = APP;
  other.bytes[1] = 77;
  ASSERT_TRUE(wrong_app.hello(other, plat::NetGuid{}));
  EXPECT_TRUE(early.closed_within(1000));
  plat::netx::Frame f;
  ASSERT_TRUE(wrong_app.read_frame(&f, 1000));
  EXPECT_EQ(plat::netx::get32(f.bytes.data()), plat::netx::CTL_REFUSE);
  EXPECT_TRUE(wrong_app.closed_within(1000));
  EXPECT_TRUE(silent.closed_within(2000));
  EXPECT_TRUE(receive(h, 1, 100).empty());  // none of them was a player
}

TEST_F(Loopback, APeerThatDoesNotReadIsCutOff) {
  std::uint32_t host_id = 0;
  NetHandle h = host(&host_id);
  ASSERT_NE(h, nullptr);
  NetHandle probe = make();
  const std::vector<plat::NetSessionDesc> found = query(probe);
  ASSERT_EQ(found.size(), 1u);
  RawPeer deaf;
  ASSERT_TRUE(deaf.connect_to("127.0.0.1", port_));
  ASSERT_TRUE(deaf.hello(APP, found[0].instance));
  ASSERT_TRUE(deaf.create_player("SOURD"));
  ASSERT_EQ(receive(h, 1).size(), 1u);
  const std::vector<std::uint8_t> chunk(plat::NET_MAX_MESSAGE, 0x42);
  std::vector<Got> gone;
  for (int n = 0; n < 400 && gone.empty(); ++n) {
    plat::net_send(h, host_id, 0, chunk.data(), std::uint32_t(chunk.size()));
    gone = receive(h, 1, 0);
  }
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].system_type(), plat::NET_SYS_DESTROY_PLAYER);
}

TEST_F(Loopback, DestroyedAndSessionLostNotices) {
  std::uint32_t ids[3] = {};
  NetHandle h[3] = {};
  ASSERT_NO_FATAL_FAILURE(host_and_two_joiners(h, ids));
  // A player destroyed: the others hear of it.
  ASSERT_EQ(plat::net_destroy_player(h[1], ids[1]), plat::NET_OK);
  for (NetHandle r : {h[0], h[2]}) {
    const std::vector<Got> g = receive(r, 1);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].system_type(), plat::NET_SYS_DESTROY_PLAYER);
    EXPECT_EQ(g[0].system_id(), ids[1]);
  }
  // A client gone without a word counts as destroyed too.
  release(h[1]);
  // The host goes: the client left loses the session and cannot send.
  ASSERT_EQ(plat::net_destroy_player(h[0], ids[0]), plat::NET_OK);
  ASSERT_EQ(plat::net_close(h[0]), plat::NET_OK);
  const std::vector<Got> g = receive(h[2], 2);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].system_type(), plat::NET_SYS_DESTROY_PLAYER);
  EXPECT_EQ(g[0].system_id(), ids[0]);
  EXPECT_EQ(g[1].system_type(), plat::NET_SYS_SESSION_LOST);
  EXPECT_EQ(plat::net_send(h[2], ids[2], 0, "x", 1), plat::NET_NOSESSION);
  EXPECT_TRUE(receive(h[2], 1, 200).empty());  // lost once
}

TEST_F(Loopback, AClientGoneWithoutAWordIsSeenDestroyed) {
  std::uint32_t ids[3] = {};
  NetHandle h[3] = {};
  ASSERT_NO_FATAL_FAILURE(host_and_two_joiners(h, ids));
  release(h[1]);
  for (NetHandle r : {h[0], h[2]}) {
    const std::vector<Got> g = receive(r, 1);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].system_type(), plat::NET_SYS_DESTROY_PLAYER);
    EXPECT_EQ(g[0].system_id(), ids[1]);
  }
}

// The host puts a player out: its machine is told it was put out, not only
// that the session is gone, and the others see the player destroyed. A
// joiner of an older build meets a control frame it does not know, then the
// end of the stream, which is all it met before.
TEST_F(Loopback, APlayerPutOutIsToldSo) {
  std::uint32_t ids[3] = {};
  NetHandle h[3] = {};
  ASSERT_NO_FATAL_FAILURE(host_and_two_joiners(h, ids));
  ASSERT_EQ(plat::net_put_out_player(h[0], ids[1]), plat::NET_OK);
  const std::vector<Got> told = receive(h[1], 2, 500);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].system_type(), plat::NET_SYS_PUT_OUT);
  EXPECT_EQ(plat::net_send(h[1], ids[1], 0, "x", 1), plat::NET_NOSESSION);
  for (NetHandle r : {h[0], h[2]}) {
    const std::vector<Got> g = receive(r, 1);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].system_type(), plat::NET_SYS_DESTROY_PLAYER);
    EXPECT_EQ(g[0].system_id(), ids[1]);
  }

  RawPeer old;
  ASSERT_TRUE(old.connect_to("127.0.0.1", port_));
  ASSERT_TRUE(old.hello(APP, plat::NetGuid{}));
  plat::netx::Frame f;
  ASSERT_TRUE(old.read_frame(&f, 2000));
  ASSERT_EQ(plat::netx::get32(f.bytes.data()), plat::netx::CTL_WELCOME);
  ASSERT_TRUE(old.create_player("ANCIEN"));
  ASSERT_TRUE(old.read_frame(&f, 2000));
  ASSERT_EQ(plat::netx::get32(f.bytes.data()), plat::netx::CTL_PLAYER);
  const std::uint32_t id = plat::netx::get32(f.bytes.data() + 4);
  ASSERT_EQ(plat::net_put_out_player(h[0], id), plat::NET_OK);
  std::vector<std::uint32_t> controls;
  while (old.read_frame(&f, 2000))
    if (f.from == plat::netx::LAYER_ID && f.bytes.size() >= 8) controls.push_back(plat::netx::get32(f.bytes.data()));
  EXPECT_EQ(controls, std::vector<std::uint32_t>{plat::netx::CTL_PUT_OUT});
  EXPECT_TRUE(old.closed_within(2000));
}

}  // namespace
}  // namespace nettest
