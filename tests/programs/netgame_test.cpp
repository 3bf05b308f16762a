// A network game of three programs on loopback, on the duel map as level 1:
// HOTE (ksn16, developer mode 2) hosts, JOUEUR1 (ksn16) and JOUEUR2 (ksn)
// join, and this test's raw peer is the fourth machine, answering the start
// handshake and the save as a program would, then forging messages; at the
// end the players lose one after the other (the peer, JOUEUR1 and JOUEUR2
// by the key Q of developer mode) and HOTE wins. Nothing
// rests on timing: each joiner starts once the host's log shows every
// machine before it, and each step that needs another program's doing
// awaits a state it can see.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "raw_machine.h"
#include "net/squeezed_file.h"
#include "png_picture.h"
#include "tools/levels/net_maps.h"
#include "world/save_stream.h"

namespace nettest {
namespace {

constexpr int W = gen::duel_map_width, H = gen::duel_map_height;

// The desktop points the scripts click: the main view's client starts at
// (4, 4) and its map view shows cell (1, 1) at its top left; the toolbar's
// pause button (200) stands at (825, 0) of the client, 38 pixels square.
std::string cell_point(int x, int y) {
  return std::to_string(4 + (x - 1) * 25 + 12) + " " + std::to_string(4 + (y - 1) * 25 + 12);
}
const std::string pause_point = "848 23";
// While paused, the toolbar's load and save menu (208) 258 pixels lower; the
// master's menu, centred on the desktop, has "Enregistrer Partie Sous"
// second.
const std::string menu_point = "848 281", save_under_point = "508 353";
// The chat window opens over the map's top left at the start: its close box.
const std::string chat_close_point = "366 23";

// The share of a shot's map view whose pixels have a colour (not r = g = b).
double colour_share(const std::string& path) {
  Png png;
  if (!read_png(path, &png)) return -1;
  int grey = 0, all = 0;
  for (int y = 10; y < 440 && y < png.h; y += 3)
    for (int x = 10; x < 820 && x < png.w; x += 3) {
      const std::uint8_t* p = png.at(x, y);
      grey += p[0] == p[1] && p[1] == p[2] ? 0 : 1;
      ++all;
    }
  return all == 0 ? -1 : double(grey) / all;
}

// The terrain of cells (1, 6) to (8, 12), the wall of row 9 among them,
// where no unit stands: the same pixels in both shots.
bool same_terrain(const std::string& a, const std::string& b) {
  Png pa, pb;
  if (!read_png(a, &pa) || !read_png(b, &pb) || pa.w != pb.w || pa.h != pb.h || pa.h < 305) return false;
  for (int y = 129; y < 304; ++y)
    for (int x = 4; x < 204; ++x)
      if (std::memcmp(pa.at(x, y), pb.at(x, y), 3) != 0) return false;
  return true;
}

// The fog store of a packed network save: slot s's plane.
std::vector<std::uint8_t> saved_plane(const std::vector<std::uint8_t>& packed, int slot) {
  const std::vector<std::uint8_t> raw = unsqueeze_bytes(packed.data(), packed.size());
  const std::size_t at = std::size_t(stream_fixed_bytes(stream_cells(0)) + network_block_fixed_bytes) +
                         std::size_t(slot) * std::size_t(W * H);
  if (raw.size() < at + std::size_t(W * H)) return {};
  return std::vector<std::uint8_t>(raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + W * H));
}

// After the forgeries: the second dump, then, once the test says so, the
// key Q that loses the game; the result screen at the end.
std::string common_script_end(std::uint32_t go, bool watches) {
  return "net await type 501 120\ndump $S/units2.txt\nnet await type " + std::to_string(go) + " 120\nkey Q\n" +
         (watches ? "net await type 160 60\n" : "") + "net await type 146 120\nshot $S/end.png\nquit\n";
}

TEST(NetgameProcesses, ThreeProgramsAndAPeerPlayPauseSaveAndRefuseForgeries) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  ProgramOptions host_options{"ksn16", {"--debug", "2", "--net-map", "duel", "1"}, 180};
  ProgramOptions joiner16{"ksn16", {"--debug", "1", "--net-map", "duel", "1"}, 180};
  ProgramOptions joiner8{"ksn", {"--debug", "1", "--net-map", "duel", "1"}, 180};
  Program host("HOTE",
               "net host\n"
               "net await machines 4 60\n"
               "net play\n"
               "net ready\n"
               "net await play 60\n"
               "click " +
                   chat_close_point +
                   "\n"
                   "net await type 115 60\n"
                   "net await settled 60\n"
                   "shot $S/play.png\n"
                   "dump $S/units1.txt\n"
                   "net send 500 253 x\n"
                   "net await type 141 60\n"
                   "shot $S/paused.png\n"
                   "click " +
                   pause_point +
                   "\n"
                   "net await play 30\n"
                   "shot $S/presave.png\n"
                   "dump sight $S/sight.bin\n"
                   "file $S/net.sav\n"
                   "wait 1000\n"  // apart from the resume's click: no double click
                   "click " +
                   pause_point +
                   "\n"
                   "click " +
                   menu_point +
                   "\n"
                   "click " +
                   save_under_point +
                   "\n"
                   "net await type 501 120\n"
                   "answer ok\n"
                   "click " +
                   pause_point +
                   "\n"
                   "key LEFT\n"
                   "key RIGHT\n"
                   "shot $S/postsave.png\n"
                   "dump $S/units2.txt\n"
                   "net await type 504 120\n"
                   "shot $S/end.png\n"
                   "quit\n",
               port, host_options);
  ASSERT_TRUE(host.wait_for("machines=1"));
  Program j1("JOUEUR1",
             "net join\nanswer ok\n"
             "net await type 103 60\n"
             "net ready\n"
             "net await play 60\n"
             "click " +
                 chat_close_point +
                 "\n"
                 "wait 1000\n"  // its own world shows its persons: no other program is awaited
                 "click " +
                 cell_point(10, 3) +
                 "\n"
                 "click " +
                 cell_point(14, 15) +
                 "\n"
                 "net await type 500 120\n"
                 "dump $S/units1.txt\n"
                 "net await type 141 60\n"
                 "shot $S/paused.png\n"
                 "net await type 140 60\n"
                 "net await type 138 60\n"
                 "dump sight $S/sight.bin\n" +
                 common_script_end(502, true),
             port, joiner16);
  ASSERT_TRUE(host.wait_for("machines=2"));
  Program j2("JOUEUR2",
             "net join\nanswer ok\n"
             "net await type 103 60\n"
             "net ready\n"
             "net await play 60\n"
             "net await type 500 120\n"
             "dump $S/units1.txt\n"
             "click " +
                 pause_point +
                 "\n"
                 "shot $S/paused.png\n"
                 "net await type 140 60\n"
                 "net await type 138 60\n"
                 "dump sight $S/sight.bin\n" +
                 common_script_end(503, false),
             port, joiner8);
  ASSERT_TRUE(host.wait_for("machines=3"));
  ::setenv("KSN_NET_BIND", "127.0.0.1", 1);
  ::setenv("KSN_NET_PORT", std::to_string(port).c_str(), 1);
  RawMachine raw;
  ASSERT_TRUE(raw.join());
  ASSERT_TRUE(serve_until(
      raw, [&] { return host.log().find("machines=4") != std::string::npos; }, 30))
      << host.log();
  // Everything up to the save: the host took a sight plane from each of
  // the three others.
  auto saved = [&] {
    for (int m = 1; m <= 3; ++m)
      if (host.log().find("message type=139 sender=" + std::to_string(m)) == std::string::npos) return false;
    return true;
  };
  const bool saved_ok = serve_until(raw, saved, 150);
  ASSERT_TRUE(saved_ok) << host.log() << "\n--- JOUEUR1\n" << j1.log();
  ASSERT_EQ(raw.index(), 3);

  // The forgeries, each from the peer's own index, then 501 to everybody.
  std::vector<std::uint8_t> names(81, 'N');
  names[80] = 2;
  std::vector<std::uint8_t> other_name(21, 'M');
  other_name[0] = 1;
  other_name[20] = 0;
  std::vector<std::uint8_t> sight = {3};
  const std::vector<std::uint8_t> p = peer_sight();
  sight.insert(sight.end(), p.begin(), p.end());
  const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> forged = {
      {115, words({1, 1, 5 * W + 5, 25})},
      {121, {1, 7, 0, 25, 0x08, 0, 5}},
      {144, words({1})},
      {145, {}},
      {146, {}},
      {139, sight},
      {16, {1, 0}},
      {150, names},
      {153, other_name},
      {101, {1}},
      {124, words({5 * W + 5, 25, 0})},
      {170, words({10 * W + 10, 14})},
  };
  for (const auto& [type, payload] : forged) raw.send_to_host(type, payload);
  raw.send_to_all(501, {});

  // The end: the peer's player loses (its slot's 144), then JOUEUR1's, who
  // watches the others, then JOUEUR2's: HOTE's player is the last one and
  // wins. Each step starts once the host has taken the one before.
  auto logged = [&](const std::string& line, std::size_t n) {
    return [&host, line, n] { return host.lines(line).size() >= n; };
  };
  const bool dumped = serve_until(
      raw,
      [&] {
        for (const Program* prog : {&host, &j1, &j2})
          if (prog->file("units2.txt").empty()) return false;
        return true;
      },
      120);
  EXPECT_TRUE(dumped);
  std::vector<std::uint8_t> lost = words({3});
  lost.resize(40);
  raw.send_to_host(144, lost);
  EXPECT_TRUE(serve_until(raw, logged("message type=144 sender=3", 2), 60)) << host.log();
  raw.send_to_all(502, {});
  EXPECT_TRUE(serve_until(raw, logged("message type=144 sender=1", 1), 60)) << host.log();
  raw.send_to_all(503, {});
  EXPECT_TRUE(serve_until(raw, logged("message type=145 sender=0", 1), 60)) << host.log();
  raw.send_to_all(504, {});
  for (Program* prog : {&host, &j1, &j2})
    EXPECT_TRUE(serve_until(
        raw, [&] { return prog->finish() >= 0; }, 120))
        << prog->name();
  EXPECT_EQ(host.finish(), 0) << host.log();
  EXPECT_EQ(j1.finish(), 0) << j1.log();
  EXPECT_EQ(j2.finish(), 0) << j2.log();

  // The move: every machine holds the same units, unit 25 on (14, 15).
  const std::string units = host.file("units1.txt");
  EXPECT_NE(units.find("\n25 350 375 464 "), std::string::npos) << units;
  EXPECT_EQ(j1.file("units1.txt"), units);
  EXPECT_EQ(j2.file("units1.txt"), units);
  for (const Program* prog : {&host, &j1, &j2}) EXPECT_EQ(prog->file("units2.txt"), units) << prog->name();

  // The pause greyed the views of the high-colour programs (the 256-colour
  // program's greying is its palette's, not built yet); JOUEUR2's pause
  // reached the others, as its 141.
  EXPECT_GT(colour_share(host.path("play.png")), 0.15);
  for (const Program* prog : {&host, &j1}) EXPECT_LT(colour_share(prog->path("paused.png")), 0.02) << prog->name();
  EXPECT_EQ(host.lines("message type=141 sender=2 length=2 bytes=0200").size(), 1u);
  EXPECT_EQ(j1.lines("message type=141 sender=2 length=2 bytes=0200").size(), 1u);

  // The save: each slot's plane is that program's sight, the peer's
  // pattern in slot 3; the host's terrain as it was.
  const std::vector<std::uint8_t> packed = host.scratch().read("net.sav");
  ASSERT_FALSE(packed.empty());
  int slot = 0;
  for (const Program* prog : {&host, &j1, &j2}) {
    const std::string s = prog->file("sight.bin");
    EXPECT_EQ(saved_plane(packed, slot), std::vector<std::uint8_t>(s.begin(), s.end())) << prog->name();
    ++slot;
  }
  EXPECT_EQ(saved_plane(packed, 3), peer_sight());
  EXPECT_TRUE(same_terrain(host.path("presave.png"), host.path("postsave.png")));
  // One plane a machine; the peer's second (forged) one came after the save.
  for (int m = 1; m <= 3; ++m)
    EXPECT_EQ(host.lines("message type=139 sender=" + std::to_string(m)).size(), m == 3 ? 2u : 1u) << m;

  // Every forgery dropped and logged on the host; its table unchanged.
  for (const char* reason : {"group move", "unit updates", "player lost", "won", "lost", "sight plane", "leave",
                             "names", "name", "ready", "item taken", "cell pick-up"})
    EXPECT_TRUE(has_line(host.lines("drop "), std::string("^drop reason=") + reason + " from=3 ")) << reason;
  // Between the first forgery and the 501 the host's table did not change.
  const std::string log = host.log();
  const std::size_t first = log.find("message type=115 sender=3"), last = log.find("message type=501 sender=3");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(log.substr(first, last - first).find("\ntable "), std::string::npos);

  // The end: the peer was told to watch, then lost with the others; JOUEUR1
  // watched (its window said so); HOTE won.
  EXPECT_EQ(raw.seen(160), 1);
  EXPECT_EQ(raw.seen(146), 1);
  EXPECT_EQ(host.lines("message type=145 sender=0").size(), 1u);
  EXPECT_EQ(host.lines("message type=146 sender=0").size(), 0u);
  for (const Program* prog : {&j1, &j2}) {
    EXPECT_EQ(prog->lines("message type=146 sender=0").size(), 1u) << prog->name();
    EXPECT_EQ(prog->lines("message type=145").size(), 0u) << prog->name();
  }
  EXPECT_EQ(j1.lines("message type=160 sender=0").size(), 1u);
  EXPECT_EQ(j2.lines("message type=160").size(), 0u);
  EXPECT_NE(j1.file("boxes.txt").find("Vous avez perdu, vous pouvez regarder les autres jouer!"), std::string::npos)
      << j1.file("boxes.txt");
  for (const Program* prog : {&host, &j1, &j2}) EXPECT_FALSE(prog->file("end.png").empty()) << prog->name();
}

// Load, run by hand (--gtest_also_run_disabled_tests): four programs on the
// crowd map (200 x 154, 25 persons a slot, 49 wandering animals), each
// taking its persons in a drag box and sending them across its view and
// back. Each log's last line holds the traffic totals; the rates are bytes
// per millisecond of play (KB/s). Goals: the master sends at most 100 KB/s,
// a slave receives at most 32 and sends at most 8.
TEST(NetgameProcesses, DISABLED_FourProgramsOnTheCrowdMapKeepTheirTrafficLow) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  // Each slot's corner as its view shows it at the start: the box round its
  // persons, a point across the view and one back among where they stood.
  const struct {
    const char *name, *program, *from, *to, *across, *back;
  } players[] = {
      {"HOTE", "ksn16", "40 40", "340 340", "700 600", "190 190"},
      {"JOUEUR1", "ksn16", "420 40", "790 340", "150 600", "615 190"},
      {"JOUEUR2", "ksn", "40 300", "340 640", "700 100", "190 490"},
      {"JOUEUR3", "ksn16", "420 300", "790 640", "150 100", "615 490"},
  };
  std::vector<std::unique_ptr<Program>> programs;
  for (int k = 0; k < 4; ++k) {
    const auto& p = players[k];
    const std::string head = k == 0 ? "net host\nnet await machines 4 60\nnet play\nnet ready\n"
                                    : "net join\nnet await type 103 60\nnet ready\n";
    const std::string script = head + "net await play 60\nclick " + chat_close_point + "\nwait 1000\npress " + p.from +
                               "\nmove " + p.to + "\nrelease " + p.to + "\nwait 200\nclick " + p.across +
                               "\nwait 25000\nclick " + p.back +
                               "\nwait 25000\ndump $S/units.txt\nclose\nanswer yes\n";
    const ProgramOptions options{p.program, {"--debug", k == 0 ? "2" : "1", "--net-map", "crowd", "1"}, 300};
    programs.push_back(std::make_unique<Program>(p.name, script, port, options));
    ASSERT_TRUE(programs[0]->wait_for("machines=" + std::to_string(k + 1), 60)) << programs[0]->log();
  }
  for (const auto& prog : programs) EXPECT_EQ(prog->finish(), 0) << prog->name() << "\n" << prog->log();
  for (std::size_t k = 0; k < programs.size(); ++k) {
    const std::string log = programs[k]->log();
    const std::size_t at = log.rfind("totals play_ms=");
    ASSERT_NE(at, std::string::npos) << programs[k]->name();
    unsigned long ms = 0, sent = 0, received = 0;
    ASSERT_EQ(std::sscanf(log.c_str() + at, "totals play_ms=%lu sent=%lu received=%lu", &ms, &sent, &received), 3);
    ASSERT_GT(ms, 0u);
    const double sends = double(sent) / double(ms), receives = double(received) / double(ms);
    std::printf("%s: %lu ms of play, sends %.1f KB/s, receives %.1f KB/s\n", programs[k]->name().c_str(), ms, sends,
                receives);
    if (k == 0) {
      EXPECT_LE(sends, 100.0);
    } else {
      EXPECT_LE(receives, 32.0);
      EXPECT_LE(sends, 8.0);
    }
  }
}

}  // namespace
}  // namespace nettest
