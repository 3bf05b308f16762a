// Files between the machines: the chunks a file is sent as, and a
// receiver that puts only a whole, ordered transfer from the master in
// place before telling the game.
#include <filesystem>

#include "app/folders.h"
#include "net/file_transfer.h"
#include "net/net_fixture.h"
#include "platform/files.h"
#include "temp_folder.h"

using namespace nettest;

namespace {

std::vector<std::uint8_t> pattern(std::size_t n) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = std::uint8_t(i * 7 + i / 251);
  return v;
}

class Transfer : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    max_message_size = 30000;
    game_folder = folder.path();
    ASSERT_TRUE(plat::set_current_folder(folder.path()));
  }
  void TearDown() override {
    NetTest::TearDown();
    game_folder.clear();
  }

  // The master sends the file; the game messages it sent.
  // halves: the file's size in halves of a chunk's data.
  std::vector<SentGame> send_as_master(std::uint32_t halves, int id = 130, const std::string& name = "start.net") {
    become_master(2);
    bytes = pattern(std::size_t(halves) * (std::uint32_t(max_message_size - 6) / 2));
    folder.write(name, bytes);
    EXPECT_EQ(send_file_to_peers(DEST_OTHERS, name.c_str(), id), 0);
    return sent_games();
  }

  // The same frames received by a slave whose game records the notices,
  // in the folder `below` the test's own when one is named.
  void receive_as_slave(const std::vector<SentGame>& frames, int machines = 2, const std::string& below = {}) {
    TearDown();
    SetUp();
    if (!below.empty()) {
      std::filesystem::create_directories(folder / below);
      game_folder = folder / below;
      ASSERT_TRUE(plat::set_current_folder(game_folder));
    }
    become_slave(1, machines);
    set_game_handler(record_handler);
    handed().clear();
    for (const SentGame& g : frames) deliver(HOST_ID, game_frame(g.header.type, 0, g.payload));
  }
  // What the game was told of files (the prologue reaches it too, as any
  // other message).
  static std::vector<Handed> notices() {
    std::vector<Handed> n;
    for (const Handed& h : handed())
      if (h.header.type != MSG_FILE_PROLOGUE) n.push_back(h);
    return n;
  }
  bool file_there(const std::string& name) const { return std::filesystem::exists(folder / name); }

  TempFolder folder;
  std::vector<std::uint8_t> bytes;  // the file the master sent last
};

std::uint32_t room() { return std::uint32_t(max_message_size - 6); }

// Each file size gives its chunks: full ones, then one short (maybe empty)
// chunk, then the 212-byte name chunk.
TEST_F(Transfer, ChunksOfAFile) {
  for (int full : {0, 1, 2}) {
    for (bool half : {false, true}) {
      if (full == 0 && !half) continue;
      SCOPED_TRACE(std::to_string(full) + (half ? " and a half" : ""));
      TearDown();
      SetUp();
      become_master(2);
      const std::uint32_t size = std::uint32_t(full) * room() + (half ? room() / 2 : 0);
      folder.write("f.bin", pattern(size));
      ASSERT_EQ(send_file_to_peers(DEST_OTHERS, "f.bin", 5), 0);
      const auto games = sent_games();
      ASSERT_EQ(games.size(), std::size_t(full) + 3);  // prologue, full chunks, the short one, the name
      EXPECT_EQ(games[0].header.type, MSG_FILE_PROLOGUE);
      EXPECT_EQ(games[0].payload.size(), 1u);
      for (int c = 0; c <= full; ++c) {
        const auto& p = games[std::size_t(c) + 1].payload;
        ASSERT_GE(p.size(), 4u);
        EXPECT_EQ(p[0], 4);
        EXPECT_EQ(p[1], 5);
        EXPECT_EQ(p[2], c == full ? 0x40 : 0);
        EXPECT_EQ(p[3], c);
        EXPECT_EQ(p.size() - 4, c < full ? room() : (half ? room() / 2 : 0));
      }
      const auto& name = games.back().payload;
      ASSERT_EQ(name.size(), FILE_NAME_CHUNK_SIZE);
      EXPECT_EQ(name[2], 0x80);
      EXPECT_STREQ(reinterpret_cast<const char*>(name.data() + 12), "f.bin");
    }
  }
}

TEST_F(Transfer, NothingIsSentForAMissingFileOrOneTooLongToNumber) {
  become_master(2);
  EXPECT_EQ(send_file_to_peers(DEST_OTHERS, "absent.bin", 5), -1);
  max_message_size = 16;  // ten data bytes a chunk: 16384 chunks hold 163839 bytes and the short one
  folder.write("long.bin", pattern(163840));
  EXPECT_EQ(send_file_to_peers(DEST_OTHERS, "long.bin", 5), -1);
  EXPECT_TRUE(sent_games().empty());
}

TEST_F(Transfer, AWholeTransferArrivesByteEqualAndTheGameIsToldOnce) {
  receive_as_slave(send_as_master(5));
  EXPECT_EQ(folder.read("TmpFl0.Net"), bytes);
  EXPECT_FALSE(file_there("TmpFl0.Net.part"));
  ASSERT_EQ(notices().size(), 1u);
  const Handed n = notices()[0];
  EXPECT_EQ(n.header.type, 130u);
  EXPECT_EQ(n.header.sender, 0u);
  EXPECT_EQ(n.header.extra, 4u);
  ASSERT_EQ(n.payload.size(), FILE_NOTICE_SIZE);
  EXPECT_STREQ(reinterpret_cast<const char*>(n.payload.data() + FILE_NOTICE_LOCAL_NAME), "TmpFl0.Net");
  EXPECT_STREQ(reinterpret_cast<const char*>(n.payload.data() + 8), "start.net");  // the sender's name, as sent
  EXPECT_EQ(sent_file_name(n.payload.data(), FILE_NOTICE_SIZE), "start.net");
  EXPECT_FALSE(received_file_failure(0).has_value());

  // An empty file arrives empty.
  receive_as_slave(send_as_master(0));
  EXPECT_TRUE(file_there("TmpFl0.Net"));
  EXPECT_TRUE(folder.read("TmpFl0.Net").empty());
  EXPECT_EQ(notices().size(), 1u);
}

// A transfer that is not whole leaves no file and why; once its name chunk
// came the game is told of it once, and finds why.
TEST_F(Transfer, ABrokenTransferLeavesNothing) {
  const auto frames = send_as_master(5);  // prologue, chunks 0, 1, 2, name
  ASSERT_EQ(frames.size(), 5u);
  using Frames = std::vector<SentGame>;
  auto without = [&](std::size_t i) {
    Frames f = frames;
    f.erase(f.begin() + std::ptrdiff_t(i));
    return f;
  };
  auto twice = [&](std::size_t i) {
    Frames f = frames;
    f.insert(f.begin() + std::ptrdiff_t(i), frames[i]);
    return f;
  };
  auto swapped = [&] {
    Frames f = frames;
    std::swap(f[2], f[3]);
    return f;
  };
  const std::vector<std::pair<const char*, Frames>> cases = {
      {"chunk 0 missing", without(1)}, {"chunk 1 missing", without(2)}, {"short chunk missing", without(3)},
      {"chunk 0 twice", twice(1)},     {"chunk 1 twice", twice(2)},     {"out of order", swapped()},
  };
  for (const auto& [what, f] : cases) {
    SCOPED_TRACE(what);
    std::filesystem::remove(folder / "TmpFl0.Net");
    receive_as_slave(f);
    EXPECT_FALSE(file_there("TmpFl0.Net"));
    EXPECT_FALSE(file_there("TmpFl0.Net.part"));
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].header.type, 130u);
    EXPECT_EQ(received_file_failure(0), std::optional<std::string>("Le fichier n'est pas arriv\xE9 en entier."));
  }

  // The master goes in the middle: the partial file goes too, and no
  // notice comes.
  receive_as_slave(Frames(frames.begin(), frames.begin() + 3));
  EXPECT_TRUE(file_there("TmpFl0.Net.part"));
  plat::net_test_destroyed(session(), HOST_ID);
  receive_network_messages();
  EXPECT_FALSE(file_there("TmpFl0.Net.part"));
  EXPECT_FALSE(file_there("TmpFl0.Net"));
  EXPECT_TRUE(notices().empty());
}

// Only the master's chunks of the known files are taken; a tag outside 1
// to 5 is no chunk at all; the sender's file name never names a local file.
TEST_F(Transfer, ChunksFromTheWrongPlaceAreDroppedUnwritten) {
  auto frames = send_as_master(1);
  // The name chunk names the file as a hostile sender would.
  std::memset(frames.back().payload.data() + 12, 0, 200);
  std::memcpy(frames.back().payload.data() + 12, "../../x", 7);
  auto with = [&](auto change) {
    auto f = frames;
    for (auto& g : f)
      if (g.header.type == MSG_FILE_CHUNK) change(g.payload);
    return f;
  };
  // Received two folders below the test's own, so that where the name
  // would lead is the test's own too.
  const std::string in = "game/here", at = in + "/";
  for (std::uint8_t tag : {0, 6}) {
    receive_as_slave(with([&](std::vector<std::uint8_t>& p) { p[0] = tag; }), 2, in);
    EXPECT_EQ(net_messages_dropped, 0u);
    EXPECT_FALSE(file_there(at + "TmpFl0.Net.part"));
    EXPECT_TRUE(notices().empty());
  }
  receive_as_slave(with([](std::vector<std::uint8_t>& p) { p[1] = 7; }), 2, in);
  EXPECT_GT(net_messages_dropped, 0u);
  EXPECT_FALSE(file_there(at + "TmpFl0.Net"));

  // From a slave: machine 2 of three.
  receive_as_slave({}, 3, in);
  for (const SentGame& g : frames) deliver(PEER_ID + 2, game_frame(g.header.type, 2, g.payload));
  EXPECT_FALSE(file_there(at + "TmpFl2.Net"));
  EXPECT_FALSE(file_there(at + "TmpFl2.Net.part"));
  EXPECT_TRUE(notices().empty());

  receive_as_slave(frames, 2, in);
  EXPECT_TRUE(file_there(at + "TmpFl0.Net"));
  EXPECT_FALSE(file_there("game/x"));
  EXPECT_FALSE(file_there("x"));
}

}  // namespace
