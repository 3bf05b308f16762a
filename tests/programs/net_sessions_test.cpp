// Three programs on loopback: a host and two joiners driven by headless
// scripts, then a raw peer of this test joining with forged frames; a
// session with a password, and a player the master puts out. Each program
// has its own folders, registry file, computer name and clock.
#include "net/message_transport.h"
#include "session_programs.h"

namespace nettest {
namespace {

// The table lines of a log as "own machines owners | records".
std::vector<std::string> tables(const Program& p) {
  std::vector<std::string> out;
  for (const std::string& l : p.lines("table mode=2 ")) out.push_back(l);
  return out;
}

std::vector<std::uint8_t> frame(std::uint32_t type, std::uint32_t sender, const std::string& text,
                                std::int64_t length_field = -1) {
  std::vector<std::uint8_t> f(GAME_FRAME_OVERHEAD + text.size());
  game_message_header h;
  h.type = type;
  h.sender = sender;
  h.length = length_field < 0 ? std::uint32_t(text.size()) : std::uint32_t(length_field);
  encode_game_header(h, f.data() + 1);
  std::copy(text.begin(), text.end(), f.begin() + GAME_FRAME_OVERHEAD);
  return f;
}

TEST(Processes, AHostAndTwoJoinersThenAForgingPeer) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  Program host("HOTE",
               "net host\n"
               "net await machines 3 40\n"
               "net send 500 251 1\n"
               "net send 500 251 2\n"
               "net send 500 251 3\n"
               "net await machines 2 40\n"
               "net await messages 4 40\n"
               "net await machines 3 40\n"
               "net await messages 5 40\n"
               "close\nanswer yes\n",
               port);
  ASSERT_TRUE(host.wait_for("machines=1"));
  Program j1("JOUEUR1", "net join\nanswer ok\nnet await messages 3 40\nclose\nanswer yes\n", port);
  ASSERT_TRUE(host.wait_for("machines=2"));
  Program j2("JOUEUR2",
             "net join\nanswer ok\n"
             "net await messages 3 40\n"
             "net await machines 2 40\n"
             "net send 500 252 4\n"
             "net await machines 0 40\n"
             "close\nanswer yes\n",
             port);
  ASSERT_TRUE(host.wait_for("message type=500 sender=1 length=1 bytes=34"));
  EXPECT_EQ(j1.finish(), 0);

  // The raw peer: the layer's framing and nothing of the game.
  ::setenv("KSN_NET_BIND", "127.0.0.1", 1);
  ::setenv("KSN_NET_PORT", std::to_string(port).c_str(), 1);
  plat::NetHandle raw = plat::net_create(plat::NET_PROVIDER_TCP);
  std::vector<plat::NetSessionDesc> found;
  plat::net_enum_sessions(
      raw, plat::NET_PROVIDER_TCP,
      [](const plat::NetSessionDesc& d, void* c) {
        static_cast<std::vector<plat::NetSessionDesc>*>(c)->push_back(d);
        return true;
      },
      &found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "Kestrane - HOTE");
  ASSERT_EQ(plat::net_open(raw, found[0], false), plat::NET_OK);
  std::uint32_t raw_id = 0;
  ASSERT_EQ(plat::net_create_player(raw, "BRUTE", &raw_id), plat::NET_OK);
  const std::uint32_t host_id = plat::net_host_player(raw);
  std::vector<std::uint8_t> team;
  for (int waited = 0; waited < 20000 && team.empty(); waited += 5) {
    std::vector<std::uint8_t> buf(plat::NET_MAX_MESSAGE);
    std::uint32_t from = 0, to = 0, size = std::uint32_t(buf.size());
    if (plat::net_receive(raw, &from, &to, buf.data(), &size) == plat::NET_OK) {
      if (from == host_id && size >= 156 && buf[0] == 3) team.assign(buf.begin(), buf.begin() + size);
    } else {
      usleep(5000);
    }
  }
  ASSERT_EQ(team.size(), 156u);
  EXPECT_EQ(team[1], 1);  // slot 1, the one JOUEUR1 left
  EXPECT_EQ(team[2], 2);  // index 2
  for (const std::vector<std::uint8_t>& f : {frame(500, 0, "X"), frame(500, 2, "Y", 5), frame(500, 2, "5")})
    ASSERT_EQ(plat::net_send(raw, raw_id, host_id, f.data(), std::uint32_t(f.size())), plat::NET_OK);

  EXPECT_EQ(host.finish(), 0);
  EXPECT_EQ(j2.finish(), 0);
  plat::net_release(raw);

  // The host: three machines with their slots, then JOUEUR2 moved down.
  const std::vector<std::string> ht = tables(host);
  EXPECT_TRUE(
      has_line(ht,
               "own=0 machines=3 started=0 owners=0,1,2,100 \\| 0: flags=1 name=HOTE id=\\d+ diff=0 slot=0 "
               "\\| 1: flags=0 name=JOUEUR1 id=\\d+ diff=0 slot=1 \\| 2: flags=0 name=JOUEUR2 id=\\d+ diff=0 slot=2"))
      << host.log();
  EXPECT_TRUE(has_line(ht,
                       "own=0 machines=2 started=0 owners=0,100,1,100 \\| 0: flags=1 name=HOTE .* \\| 1: flags=0 "
                       "name=JOUEUR2 id=\\d+ diff=0 slot=2 \\| 2: flags=0 name= id=0"))
      << host.log();
  EXPECT_TRUE(
      has_line(ht, "own=0 machines=3 started=0 owners=0,2,1,100 .* \\| 2: flags=0 name=BRUTE id=\\d+ diff=0 slot=1"))
      << host.log();
  // The joiners: their own index, the same owners.
  EXPECT_TRUE(has_line(tables(j1), "own=1 machines=3 started=0 owners=0,1,2,100")) << j1.log();
  EXPECT_TRUE(has_line(tables(j2), "own=2 machines=3 started=0 owners=0,1,2,100")) << j2.log();
  EXPECT_TRUE(has_line(tables(j2), "own=1 machines=2 started=0 owners=0,100,1,100 .* \\| 1: flags=0 name=JOUEUR2"))
      << j2.log();
  // Each machine took each of the host's three messages once, in order.
  for (const Program* p : {&host, &j1, &j2}) {
    std::vector<std::string> from_host;
    for (const std::string& l : p->lines("message type=500 sender=0")) from_host.push_back(l);
    ASSERT_EQ(from_host.size(), 3u) << p->name() << "\n" << p->log();
    for (int k = 0; k < 3; ++k)
      EXPECT_NE(from_host[std::size_t(k)].find("bytes=3" + std::to_string(k + 1)), std::string::npos) << p->name();
  }
  // JOUEUR2's message to the master came once; the forged ones were dropped.
  EXPECT_EQ(host.lines("message type=500 sender=1 length=1 bytes=34").size(), 1u);
  // (A slave's report still under its old index may be dropped too.)
  std::vector<std::string> drops;
  for (const std::string& l : host.lines("drop "))
    if (l.find(" from=" + std::to_string(raw_id) + " ") != std::string::npos) drops.push_back(l);
  ASSERT_EQ(drops.size(), 2u) << host.log();
  EXPECT_NE(drops[0].find("reason=sender"), std::string::npos);
  EXPECT_NE(drops[1].find("reason=length"), std::string::npos);
  EXPECT_EQ(host.lines("message type=500 sender=2 length=1 bytes=35").size(), 1u);
  EXPECT_TRUE(host.lines("message type=500 sender=0 length=1 bytes=58").empty());
}

// The master gives its session a password on "Ma\xEEtre": a joiner started
// with a wrong one is refused before it takes a place; the one that types
// it on "Esclave" joins, and the master puts it out from the lobby: back on
// the connection screen, its player is told so. The developer test
// screen's texts open no box on a machine that is not a developer's.
TEST(Processes, APasswordKeepsOutWhoDoesNotKnowItAndTheMasterPutsAPlayerOut) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  Program host("HOTE",
               "text sesame\nnet host\nnet await machines 2 60\nnet send 902 253 x\nnet send 903 253 texte\n"
               "net send 500 253 x\nwait 500\nchoose 1012 0\n"
               "button 1016\n"
               "net await machines 1 30\nwait 500\nclose\nanswer yes\n",
               port);
  ASSERT_TRUE(host.wait_for("machines=1"));
  Program wrong("FAUX", "quit\n", port,
                {"ksn16", {}, 60, {"--join", "127.0.0.1:" + std::to_string(port), "--password", "sesam"}});
  EXPECT_EQ(wrong.finish(), 0);
  EXPECT_NE(wrong.file("boxes.txt").find("Lobby Failed"), std::string::npos) << wrong.file("boxes.txt");
  // Put out once it is in (500): its machine loses the session.
  Program j1("JOUEUR1",
             "text sesame\nnet join\nanswer ok\nnet await type 500 60\nnet await machines 0 60\nanswer ok\n"
             "net await screen 20 60\nwait 500\nclose\nanswer yes\n",
             port);
  EXPECT_EQ(j1.finish(), 0) << j1.log();
  EXPECT_EQ(host.finish(), 0) << host.log();
  // Nobody but JOUEUR1 took a place; the master put it out and was alone again.
  const std::vector<std::string> created = host.lines("system created ");
  ASSERT_EQ(created.size(), 1u) << host.log();
  EXPECT_NE(created[0].find("name=JOUEUR1"), std::string::npos);
  const std::string id = created[0].substr(created[0].find("id="),
                                           created[0].find(' ', created[0].find("id=")) - created[0].find("id="));
  EXPECT_EQ(host.lines("system destroyed " + id).size(), 1u) << host.log();
  const std::vector<std::string> t = tables(host);
  ASSERT_FALSE(t.empty());
  EXPECT_NE(t.back().find("machines=1 "), std::string::npos) << t.back();
  EXPECT_EQ(j1.lines("system put out").size(), 1u) << j1.log();
  const std::string boxes = j1.file("boxes.txt");
  EXPECT_NE(boxes.find("\tLe ma\xEEtre vous a exclu de la partie.\t"), std::string::npos) << boxes;
  EXPECT_EQ(boxes.find("Hello!"), std::string::npos) << boxes;
  EXPECT_EQ(boxes.find("texte"), std::string::npos) << boxes;
  EXPECT_EQ(j1.lines("drop reason=hello").size(), 1u) << j1.log();
  EXPECT_EQ(j1.lines("drop reason=text").size(), 1u) << j1.log();
}

}  // namespace
}  // namespace nettest
