// Real programs on loopback: a player joins past a peer that squats the
// host's streams from another address; a wound that a slave decides (its
// own unit drowning where only it sees the unit) reaches every machine;
// health that a peer forges changes nothing, its own medicine heals;
// soldiers bought on the set-up lock the buyer's gold.
#include <cstring>
#include <memory>
#include <set>

#include "platform/raw_peer.h"
#include "raw_machine.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace nettest {
namespace {

// Streams from 127.0.0.2 that say hello and nothing more, each opened again
// as soon as the host closes it.
class Squatter {
 public:
  explicit Squatter(std::uint16_t port) : port_(port) {}
  void keep_up(int streams) {
    while (int(peers_.size()) < streams) peers_.push_back(nullptr);
    for (auto& p : peers_) {
      if (p != nullptr && !p->closed_within(0)) continue;
      p = std::make_unique<RawPeer>();
      if (p->connect_to("127.0.0.1", port_, "127.0.0.2") && p->hello(plat::NET_PROVIDER_TCP, plat::NetGuid{}))
        ++opened_;
    }
  }
  int opened() const { return opened_; }

 private:
  std::uint16_t port_;
  std::vector<std::unique_ptr<RawPeer>> peers_;
  int opened_ = 0;
};

TEST(NetgamePrograms, APlayerJoinsPastASquatFromAnotherAddress) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  Program host("HOTE", "net host\nnet await machines 2 90\nwait 500\nquit\n", port, {"ksn16", {}, 120});
  ASSERT_TRUE(host.wait_for("table ", 60)) << host.log();
  // The squat fills every stream of the host before the player comes, and
  // goes on while it joins.
  Squatter squat(port);
  const auto squat_for = [&](int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      squat.keep_up(24);
      usleep(20000);
    }
  };
  squat_for(2000);
  Program joiner("JOUEUR1", "net join\nanswer ok\nnet await machines 2 60\nquit\n", port, {"ksn16", {}, 120});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool joined = false;
  while (!joined && std::chrono::steady_clock::now() < end) {
    squat_for(200);
    joined = host.log().find("machines=2") != std::string::npos;
  }
  EXPECT_TRUE(joined) << host.log();
  EXPECT_GE(squat.opened(), 24);
  EXPECT_EQ(host.finish(), 0) << host.log();
}

// Unit 25, JOUEUR1's, goes under behind walls that hide it from the other
// players: only JOUEUR1 draws it, so only JOUEUR1 sees it drown and tells
// the others. Every machine then holds the same units, without unit 25.
TEST(NetgamePrograms, ASlavesOwnDrowningReachesEveryMachine) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  const std::vector<std::string> map = {"--net-map", "sinking", "1"};
  Program host("HOTE",
               "net host\nnet await machines 3 60\nnet play\nnet ready\nnet await play 60\n"
               "net await type 118 90\nwait 500\ndump $S/units.txt\nnet send 500 253 x\nwait 2000\nquit\n",
               port, {"ksn16", map, 180});
  ASSERT_TRUE(host.wait_for("machines=1"));
  Program j1("JOUEUR1",
             "net join\nanswer ok\nnet await type 103 60\nnet ready\nnet await play 60\n"
             "net await type 500 120\ndump $S/units.txt\nquit\n",
             port, {"ksn16", map, 180});
  ASSERT_TRUE(host.wait_for("machines=2"));
  Program j2("JOUEUR2",
             "net join\nanswer ok\nnet await type 103 60\nnet ready\nnet await play 60\n"
             "net await type 118 120\nnet await type 500 120\ndump $S/units.txt\nquit\n",
             port, {"ksn", map, 180});
  for (Program* p : {&host, &j1, &j2}) EXPECT_EQ(p->finish(), 0) << p->name() << "\n" << p->log();
  // The wound came from JOUEUR1 alone.
  for (const Program* p : {&host, &j2})
    EXPECT_EQ(p->lines("message type=118 sender=1 length=12 bytes=1900c9").size(), 1u) << p->name() << p->log();
  EXPECT_TRUE(host.lines("drop reason=damage").empty()) << host.log();
  const std::string units = j1.file("units.txt");
  ASSERT_NE(units.find("\n26 "), std::string::npos) << units;
  EXPECT_EQ(units.find("\n25 "), std::string::npos) << units;
  EXPECT_EQ(host.file("units.txt"), units);
  EXPECT_EQ(j2.file("units.txt"), units);
}

// A unit's health and full health in a program's unit dump.
std::pair<int, int> health_of(const std::vector<std::uint8_t>& dump, int slot) {
  if (dump.size() != std::size_t(unit_dump_bytes)) return {-99999, -99999};
  const std::uint8_t* r = dump.data() + std::size_t(slot) * unit_record_size;
  std::int16_t health = 0, full = 0;
  std::memcpy(&health, r + offsetof(unit_record, health), 2);
  std::memcpy(&full, r + offsetof(unit_record, max_health), 2);
  return {health, full};
}

// The raw machine (slot 2, persons 50 to 53 of the duel) forges health
// with its own healer (50): another player's unit to 0, to 30000 and to
// -50, its own unit to 30000 by a wound; then it wounds its unit 52 and
// heals it. The forgeries change nothing on any machine, the wound and
// the healing reach every one.
TEST(NetgamePrograms, ForgedHealthChangesNothingAndOwnMedicineHealsEverywhere) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  const std::vector<std::string> duel = {"--net-map", "duel", "1"};
  // Each program tells the others once it plays (502, 503); the peer forges
  // only then.
  Program host("HOTE",
               "net host\nnet await machines 3 60\nnet play\nnet ready\nnet await play 60\nnet send 502 254 x\n"
               "net await type 501 120\nwait 300\nquit\n",
               port, {"ksn16", duel, 120});
  ASSERT_TRUE(host.wait_for("machines=1"));
  Program j1("JOUEUR1",
             "net join\nanswer ok\nnet await type 103 60\nnet ready\nnet await play 60\nnet send 503 254 x\n"
             "net await type 501 120\nwait 300\nquit\n",
             port, {"ksn", duel, 120});
  ASSERT_TRUE(host.wait_for("machines=2"));
  ::setenv("KSN_NET_BIND", "127.0.0.1", 1);
  ::setenv("KSN_NET_PORT", std::to_string(port).c_str(), 1);
  RawMachine raw;
  ASSERT_TRUE(raw.join());
  ASSERT_TRUE(serve_until(
      raw, [&] { return raw.seen(502) > 0 && raw.seen(503) > 0; }, 90))
      << host.log();
  ASSERT_EQ(raw.index(), 2);
  constexpr int medicine = 0, nobody = 201;
  raw.send_to_all(127, words({50, medicine, 1, 0, 0}));
  raw.send_to_all(127, words({50, medicine, 1, 25, 30000}));
  raw.send_to_all(127, words({50, medicine, 1, 0, -50}));
  raw.send_to_all(127, words({50, medicine, 2, 52, 100, 25, 0}));
  raw.send_to_all(118, words({51, nobody, 30000, 0, 0, 0}));
  raw.send_to_all(118, words({52, nobody, 5, 0, 0, 0}));
  raw.send_to_all(127, words({50, medicine, 1, 52, 30}));
  raw.send_to_all(501, {});
  for (Program* p : {&host, &j1})
    EXPECT_TRUE(serve_until(
        raw, [&] { return p->ended(); }, 60))
        << p->name();
  for (Program* p : {&host, &j1}) EXPECT_EQ(p->finish(), 0) << p->name() << p->log();
  for (const Program* p : {&host, &j1}) {
    SCOPED_TRACE(p->name());
    const std::vector<std::uint8_t> dump = p->scratch().read("units.bin");
    for (int slot : {0, 25, 51}) {
      const auto [health, full] = health_of(dump, slot);
      EXPECT_GT(full, 30) << slot;
      EXPECT_EQ(health, full) << slot;
    }
    EXPECT_EQ(health_of(dump, 52).first, 30);
    EXPECT_EQ(p->lines("drop reason=skill from=" + std::to_string(raw.index()) + " ").size(), 4u) << p->log();
  }
}

// The host buys a soldier for its own slot, then types 200 where its gold
// field stood: the joiner hears of the purchase and never of 200 gold.
TEST(NetgamePrograms, SoldiersBoughtLockTheBuyersGold) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  // The setup screen's slot 0 soldiers button (674, 75), the recruitment
  // screen's first "+" (171, 76) and its "OK" at the bottom right, the gold
  // field (741, 81); the 800 x 600 view of the front end stands at (112, 84)
  // of the desktop. Enter after the typing also reaches "JOUER", which only
  // asks for a character.
  Program host("HOTE",
               "net host\nnet await machines 2 60\nnet play\nwait 500\n"
               "click 800 173\nwait 300\nclick 292 177\nwait 300\nclick 880 662\nwait 300\n"
               "click 870 173\ntype 200\nkey RETURN\nwait 500\n"
               "net send 500 253 x\nwait 2000\nquit\n",
               port, {"ksn16", {}, 120});
  ASSERT_TRUE(host.wait_for("machines=1"));
  Program joiner("JOUEUR1", "net join\nanswer ok\nnet await type 500 90\nquit\n", port, {"ksn16", {}, 120});
  EXPECT_EQ(host.finish(), 0) << host.log();
  EXPECT_EQ(joiner.finish(), 0) << joiner.log();
  // Section 3 of the host's set-up: the gold after the purchase, below 50.
  const std::vector<std::string> gold = joiner.lines("message type=129 sender=0 length=3 bytes=0003");
  ASSERT_EQ(gold.size(), 1u) << joiner.log();
  const int left = std::stoi(gold[0].substr(gold[0].size() - 2), nullptr, 16);
  EXPECT_LT(left, 50);
}

}  // namespace
}  // namespace nettest
