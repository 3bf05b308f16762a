// Places in a hosted session are taken by players: streams that say hello
// and never create a player neither fill the session nor stay for long.
#include <gtest/gtest.h>

#include <vector>

#include "loopback_fixture.h"

namespace nettest {
namespace {

constexpr std::uint32_t PLAYER_TIMEOUT_MS = 600;

class Squat : public Loopback {
 protected:
  // A raw stream that says hello and is welcomed; the players the welcome
  // counted.
  std::uint32_t welcomed(RawPeer* p, const plat::NetGuid& instance) {
    EXPECT_TRUE(p->connect_to("127.0.0.1", port_));
    EXPECT_TRUE(p->hello(APP, instance));
    plat::netx::Frame f;
    EXPECT_TRUE(p->read_frame(&f, 2000));
    EXPECT_GE(f.bytes.size(), 8u + 45u);
    if (f.bytes.size() < 8 + 45) return 0;
    EXPECT_EQ(plat::netx::get32(f.bytes.data()), plat::netx::CTL_WELCOME);
    plat::NetSessionDesc d;
    EXPECT_TRUE(plat::netx::get_desc(f.bytes.data() + 8, f.bytes.size() - 8, &d));
    return d.current_players;
  }
  static std::size_t players(NetHandle h) {
    std::size_t n = 0;
    plat::net_enum_players(
        h, [](std::uint32_t, const char*, void* c) { return ++*static_cast<std::size_t*>(c), true; }, &n);
    return n;
  }
};

TEST_F(Squat, SilentHellosTakeNoPlaceAndAreClosedAfterTheTimeOut) {
  std::uint32_t ids[5] = {};
  NetHandle h[5] = {};
  h[0] = host(&ids[0]);
  ASSERT_NE(h[0], nullptr);
  const plat::NetGuid instance = query(make())[0].instance;
  RawPeer silent[3];
  for (RawPeer& s : silent) EXPECT_EQ(welcomed(&s, instance), 1u);

  // Three real joiners come in beside them at once; the session shows only
  // players.
  for (int k = 1; k < 4; ++k) ASSERT_EQ(join(&h[k], &ids[k], "JOUEUR"), plat::NET_OK);
  for (RawPeer& s : silent) ASSERT_FALSE(s.closed_within(0));
  const std::vector<plat::NetSessionDesc> found = query(make());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].current_players, 4u);
  EXPECT_EQ(players(h[0]), 4u);
  // The four places are taken: a fifth is refused.
  EXPECT_EQ(join(&h[4], &ids[4], "CINQ"), plat::NET_JOINREFUSED);

  // The streams without a player are closed after the time-out (shortened
  // here); the players stay, and nobody heard of the silent streams.
  plat::net_set_player_timeout_ms(PLAYER_TIMEOUT_MS);
  for (RawPeer& s : silent) EXPECT_TRUE(s.closed_within(3000));
  EXPECT_EQ(players(h[0]), 4u);
  const std::vector<Got> heard = receive(h[0], 4, 300);
  ASSERT_EQ(heard.size(), 3u);
  for (const Got& g : heard) EXPECT_EQ(g.system_type(), plat::NET_SYS_CREATE_PLAYER);
}

TEST_F(Squat, APlayerAskedForInAFullSessionIsRefusedAndItsStreamClosed) {
  std::uint32_t ids[3] = {};
  NetHandle h[3] = {};
  h[0] = host(&ids[0]);
  ASSERT_NE(h[0], nullptr);
  for (int k = 1; k < 3; ++k) ASSERT_EQ(join(&h[k], &ids[k], "JOUEUR"), plat::NET_OK);
  const plat::NetGuid instance = query(make())[0].instance;
  // Two streams are welcomed while a place is free; the first to ask for a
  // player takes it, the second is answered 0.
  RawPeer first, second;
  EXPECT_EQ(welcomed(&first, instance), 3u);
  EXPECT_EQ(welcomed(&second, instance), 3u);
  plat::netx::Frame f;
  ASSERT_TRUE(first.create_player("PREMIER"));
  ASSERT_TRUE(first.read_frame(&f, 2000));
  EXPECT_EQ(plat::netx::get32(f.bytes.data()), plat::netx::CTL_PLAYER);
  const std::uint32_t first_id = plat::netx::get32(f.bytes.data() + 4);
  EXPECT_NE(first_id, 0u);
  ASSERT_TRUE(second.create_player("SECOND"));
  ASSERT_TRUE(second.read_frame(&f, 2000));
  EXPECT_EQ(plat::netx::get32(f.bytes.data()), plat::netx::CTL_PLAYER);
  EXPECT_EQ(plat::netx::get32(f.bytes.data() + 4), 0u);
  EXPECT_EQ(players(h[0]), 4u);
  // The refused stream goes after the time-out; the player that came in
  // through the raw stream stays as long as it likes.
  plat::net_set_player_timeout_ms(PLAYER_TIMEOUT_MS);
  EXPECT_TRUE(second.closed_within(3000));
  EXPECT_FALSE(first.closed_within(200));
  EXPECT_EQ(players(h[0]), 4u);
}

}  // namespace
}  // namespace nettest
