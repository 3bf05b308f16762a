// The files the master sends for a game, as a slave takes them. A slave
// of a game on the master's custom level plays that level: the file the
// master sent is read, past the guard that keeps other level files from
// replacing it, under the slave's own player slot; a level the master
// cannot read is neither sent nor put in place of the one in use. A slave
// that did not get the master's custom level, the skirmish's start file or
// the saved game whole, or cannot read it, tells its player which one and
// why, and leaves the game rather than play another map or game.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "net/custom_level.h"
#include "net/file_transfer.h"
#include "net/setup_screen.h"
#include "net/skirmish.h"
#include "net/squeezed_file.h"
#include "net_program_fixture.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "tools/levels/net_maps.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

class MasterFiles : public netgame::NetProgram {
 protected:
  void SetUp() override {
    NetProgram::SetUp();
    boxes_at_send().clear();
    game_message_tap = keep_counting_boxes;
  }
  // For each message kept, how many boxes the player had answered when it
  // went: a leave that waits for the player's answer leaves every other
  // machine waiting too.
  static std::vector<std::size_t>& boxes_at_send() {
    static std::vector<std::size_t> counts;
    return counts;
  }
  static void keep_counting_boxes(std::uint32_t type, std::uint8_t destination, const void* payload,
                                  std::uint32_t length) {
    boxes_at_send().push_back(plat::headless_box_log().size());
    keep(type, destination, payload, length);
  }
  void TearDown() override {
    plat::fault_clear_all();
    custom_level_loaded = 0;
    received_custom_level_name.clear();
    for (const std::string& path : {received(), received() + ".part", expanded_start()})
      std::filesystem::remove_all(path);
    NetProgram::TearDown();
  }
  static std::string received() { return plat::resolve_path(received_file_path(0)); }
  static std::string expanded_start() { return plat::resolve_path(".\\startusq.net"); }

  // A file of the master's as its transfer brings it (file id): data chunks
  // of room bytes, the short last one, then the name chunk with the path
  // the master sent it under. skip: a data chunk that never comes.
  void receive_file(int id, const std::vector<std::uint8_t>& bytes, const std::string& path, int skip = -1,
                    std::size_t room = 100000) {
    for (std::size_t at = 0, number = 0;; at += room, ++number) {
      const std::size_t n = std::min(room, bytes.size() - at);
      std::vector<std::uint8_t> chunk = {4, std::uint8_t(id), std::uint8_t((number >> 8) | (n < room ? 0x40 : 0)),
                                         std::uint8_t(number)};
      chunk.insert(chunk.end(), bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + n));
      if (int(number) != skip) from(0, MSG_FILE_CHUNK, chunk);
      if (n < room) break;
    }
    std::vector<std::uint8_t> name(FILE_NAME_CHUNK_SIZE, 0);
    name[0] = 4;
    name[1] = std::uint8_t(id);
    name[2] = 0x80;
    std::copy(path.begin(), path.end(), name.begin() + 12);
    from(0, MSG_FILE_CHUNK, name);
  }
  void receive_level(const std::vector<std::uint8_t>& bytes, int skip = -1) {
    receive_file(5, bytes, "C:\\jeux\\leveldat\\network\\arene.lev", skip);
  }
  // The skirmish map written as a level file. (Written first: the
  // generator uses the game's own tables.)
  static std::vector<std::uint8_t> skirmish_level() {
    TempFolder made;
    EXPECT_TRUE(gen::write_net_map(made.path(), "skirmish", 1));
    return made.read("leveldat/level1.lev");
  }

  // What keeps a file from a slave, as the rows of the tables below give
  // it; how: the file's arrival, made to fail.
  struct failure {
    const char* what;
    std::function<void()> arrive;
    std::string reason;
  };
  // A file this machine could not write: it is named, then the disk's
  // words when it gave some.
  static std::string not_stored(const std::string& path, const char* words = "") {
    return std::string("Le fichier n'a pas pu \xEAtre enregistr\xE9 sur cette machine. Fichier : ") + path + "." +
           words;
  }
  // The ways a transfer fails, the same for every file: bytes and send are
  // the file and how it is sent (skip: a chunk that never comes).
  std::vector<failure> failed_transfers(const std::vector<std::uint8_t>& bytes,
                                        const std::function<void(const std::vector<std::uint8_t>&, int)>& send) {
    const std::string received_path = received();
    return {
        {"a full disk",
         [=] {
           plat::fault_set(plat::Fault::disk_full, 0, -1);
           send(bytes, -1);
           plat::fault_clear_all();
         },
         not_stored(received_path + ".part", " Le disque est plein.")},
        {"the partial file's name taken by a folder",
         [=] {
           std::filesystem::create_directory(received_path + ".part");
           send(bytes, -1);
         },
         not_stored(received_path + ".part")},
        {"the file's name taken by a folder",
         [=] {
           std::filesystem::remove(received_path);
           std::filesystem::create_directory(received_path);
           send(bytes, -1);
         },
         not_stored(received_path)},
        {"a chunk that never came", [=] { send(bytes, 1); }, "Le fichier n'est pas arriv\xE9 en entier."},
    };
  }
  // The box a slave shows, and its leave request, sent before the box,
  // instead of playing.
  void expect_told_and_leaving(const std::string& head, const std::string& reason) {
    ASSERT_EQ(plat::headless_box_log().size(), 1u);
    const std::string text = plat::headless_box_log()[0].text;
    const std::string end = " Cette machine quitte la partie.";
    EXPECT_EQ(text.find(head + " "), 0u) << text;
    EXPECT_NE(text.find(" " + reason), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(end)) << text;
    EXPECT_EQ(kept_types(), std::vector<std::uint32_t>{16});
    EXPECT_EQ(boxes_at_send(), std::vector<std::size_t>{0});
    EXPECT_EQ(called("begin_play(1)"), 0);
    EXPECT_NE(screen_mode, GAME_SCREEN);
    EXPECT_FALSE(std::filesystem::is_regular_file(received() + ".part"));
  }
  void clear_row() {
    for (const std::string& path : {received(), received() + ".part", expanded_start()})
      std::filesystem::remove_all(path);
    kept().clear();
    boxes_at_send().clear();
    calls.clear();
    plat::headless_clear_box_log();
  }
};

using CustomLevel = MasterFiles;

TEST_F(CustomLevel, ASlaveReadsTheMastersLevel) {
  // The master's level as this machine received it: the skirmish map, not
  // the duel this folder holds as level 1.
  const std::vector<std::uint8_t> level = skirmish_level();
  join_game(1, 2);
  receive_level(level);
  EXPECT_EQ(custom_level_loaded, 1);
  EXPECT_EQ(received_custom_level_name, "arene.lev");
  network_start_table[1].claims[0] = 2;
  for (int final_start : {0, 1}) {
    SCOPED_TRACE(final_start);
    map_width = 0;
    ASSERT_EQ(start_net_game(final_start), 1);
    EXPECT_EQ(map_width, gen::skirmish_map_width);
    EXPECT_EQ(map_height, gen::skirmish_map_height);
    EXPECT_EQ(custom_level_loaded, 1);
    // The file's side byte is a single player's: this machine keeps slot 1
    // and the network game's hundred people.
    EXPECT_EQ(own_player_slot(), 1);
    EXPECT_EQ(people_count, 100);
    EXPECT_EQ(unit_table[25].status, 0);
  }
  EXPECT_TRUE(plat::headless_box_log().empty());
}

// Whatever kept the level from this machine, the player is told the
// master's name of it and the reason in one box, the master that this
// machine leaves, and no other map is played: neither the one in use nor a
// level an earlier game left under the received file's name.
TEST_F(CustomLevel, ASlaveWithoutTheWholeLevelSaysWhyAndLeavesTheGame) {
  const std::vector<std::uint8_t> level = skirmish_level();
  const std::string received_path = received();
  std::vector<failure> rows = failed_transfers(level, [this](const std::vector<std::uint8_t>& b, int skip) {
    receive_level(b, skip);
  });
  rows.push_back(
      {"no level", [&] { receive_level(std::vector<std::uint8_t>(5000, 7)); }, "Le fichier n'est pas un niveau."});
  rows.push_back({"gone from the disk after it came",
                  [&] {
                    receive_level(level);
                    std::filesystem::remove(received_path);
                  },
                  "Le fichier n'a pas pu \xEAtre lu."});
  join_game(1, 2);
  network_start_table[1].claims[0] = 2;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    clear_row();
    // An earlier game's level under the received file's name.
    std::filesystem::copy_file(folder_->path() + "/leveldat/level1.lev", received_path);
    custom_level_loaded = 0;
    r.arrive();
    ASSERT_EQ(custom_level_loaded, 1);
    const std::int32_t width = map_width;
    EXPECT_EQ(start_net_game(0), 0);
    EXPECT_EQ(custom_level_loaded, 0);
    EXPECT_EQ(map_width, width);
    expect_told_and_leaving("Le niveau arene.lev du ma\xEEtre n'a pas pu \xEAtre charg\xE9.", r.reason);
  }
  // Nor does the start of the game play another map.
  kept().clear();
  custom_level_loaded = 1;
  EXPECT_EQ(start_net_game(1), 0);
  EXPECT_EQ(custom_level_loaded, 0);
}

// A level that passes the check but whose load then fails (the disk fails
// the load's read): the leave goes before any box, then the load's own box
// and the one that says this machine leaves.
TEST_F(CustomLevel, ALoadThatFailsPastTheCheckLeavesBeforeItsBoxes) {
  const std::vector<std::uint8_t> level = skirmish_level();
  join_game(1, 2);
  network_start_table[1].claims[0] = 2;
  clear_row();
  receive_level(level);
  ASSERT_EQ(custom_level_loaded, 1);
  plat::fault_set(plat::Fault::file_read, 1, 1);  // the check reads, the load does not
  EXPECT_EQ(start_net_game(0), 0);
  plat::fault_clear_all();
  EXPECT_EQ(custom_level_loaded, 0);
  EXPECT_EQ(kept_types(), std::vector<std::uint32_t>{16});
  EXPECT_EQ(boxes_at_send(), std::vector<std::size_t>{0});
  ASSERT_EQ(plat::headless_box_log().size(), 2u);
  EXPECT_NE(plat::headless_box_log()[0].text.find(received()), std::string::npos);
  EXPECT_EQ(plat::headless_box_log()[1].text,
            "Le niveau arene.lev du ma\xEEtre n'a pas pu \xEAtre charg\xE9. Le disque n'a pas pu lire ou \xE9"
            "crire le fichier. Cette machine quitte la partie.");
}

// The skirmish's start file (file 130, squeezed) that did not come whole,
// cannot be stored here or is not this level's: at the master's start
// (102) the slave names the map, says why and leaves; its world is not
// begun. One that comes whole is played.
TEST_F(MasterFiles, ASlaveWithoutTheWholeStartFileSaysWhyAndLeavesTheGame) {
  join_game(1, 2);
  network_start_table[1].claims[0] = 2;
  // The master's level: this machine's planes but for an item at cell 5.
  std::string image;
  ASSERT_TRUE(encode_start_file(&image));
  ASSERT_EQ(item_plane[5], 0);
  image[10] = 7;
  const std::vector<std::uint8_t> start = squeeze_bytes(reinterpret_cast<const std::uint8_t*>(image.data()),
                                                        image.size());
  // In chunks of 1000 bytes: the squeezed planes are small.
  ASSERT_GT(start.size(), 2000u);
  auto send = [this](const std::vector<std::uint8_t>& b, int skip) {
    receive_file(130, b, ".\\startsq.net", skip, 1000);
  };
  std::vector<failure> rows = failed_transfers(start, send);
  rows.push_back(
      {"no level", [&] { send(std::vector<std::uint8_t>(5000, 7), -1); }, "Le fichier n'est pas un niveau."});
  rows.push_back({"the expanded file's name taken by a folder",
                  [&] {
                    std::filesystem::create_directory(expanded_start());
                    send(start, -1);
                  },
                  not_stored(expanded_start())});
  const std::string head = std::string("Le niveau ") + setup_map_row(setup_chosen_map()) +
                           " du ma\xEEtre n'a pas pu \xEAtre charg\xE9.";
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    clear_row();
    r.arrive();
    EXPECT_TRUE(plat::headless_box_log().empty());  // told at the start, once
    EXPECT_EQ(item_plane[5], 0);
    from(0, 102, {});
    expect_told_and_leaving(head, r.reason);
  }
  clear_row();
  send(start, -1);
  EXPECT_EQ(item_plane[5], 7);
  from(0, 102, {});
  EXPECT_TRUE(plat::headless_box_log().empty());
  EXPECT_EQ(called("begin_play(1)"), 1);
  EXPECT_EQ(kept_types(), std::vector<std::uint32_t>{104});
}

// The network load: the saved game the master sends (file 3) that did not
// come whole, cannot be stored here, is no saved game or cannot be read is
// not played: the slave names it, says why and leaves. One that comes
// whole is played.
TEST_F(MasterFiles, ASlaveWithoutTheWholeSavedGameSaysWhyAndLeavesTheGame) {
  ASSERT_TRUE(gen::write_duel_network_save(folder_->path(), "reseau.raw"));
  const std::vector<std::uint8_t> save = folder_->read("reseau.raw");
  std::filesystem::remove(folder_->path() + "/reseau.raw");
  ASSERT_GT(save.size(), 100000u);
  auto send = [this](const std::vector<std::uint8_t>& b, int skip) { receive_file(3, b, "SaveGame.Net", skip); };
  std::vector<failure> rows = failed_transfers(save, send);
  rows.push_back({"no saved game", [&] { send(std::vector<std::uint8_t>(5000, 7), -1); },
                  "Le fichier n'est pas une partie enregistr\xE9"
                  "e."});
  join_game(2, 3);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    clear_row();
    r.arrive();
    expect_told_and_leaving(
        "La partie SaveGame.Net du ma\xEEtre n'a pas pu \xEAtre charg\xE9"
        "e.",
        r.reason);
  }
  // One that passes the check but whose load then fails (the disk fails the
  // load's read): the leave goes before any box, then the load's own box and
  // the one that says this machine leaves.
  clear_row();
  plat::fault_set(plat::Fault::file_read, 1, 1);  // the check reads, the load does not
  send(save, -1);
  plat::fault_clear_all();
  EXPECT_EQ(kept_types(), std::vector<std::uint32_t>{16});
  EXPECT_EQ(boxes_at_send(), std::vector<std::size_t>{0});
  EXPECT_EQ(called("begin_play(1)"), 0);
  ASSERT_EQ(plat::headless_box_log().size(), 2u);
  EXPECT_NE(plat::headless_box_log()[0].text.find(received()), std::string::npos);
  EXPECT_EQ(plat::headless_box_log()[1].text,
            "La partie SaveGame.Net du ma\xEEtre n'a pas pu \xEAtre charg\xE9"
            "e. Le disque n'a pas pu lire ou \xE9"
            "crire le fichier. Cette machine quitte la partie.");

  clear_row();
  send(save, -1);
  EXPECT_TRUE(plat::headless_box_log().empty());
  EXPECT_EQ(called("begin_play(1)"), 1);
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_EQ(map_width, gen::duel_map_width);
  const std::vector<std::uint32_t> types = kept_types();
  EXPECT_EQ(std::count(types.begin(), types.end(), 16u), 0);
}

TEST_F(CustomLevel, ALevelTheMasterCannotReadIsNotSent) {
  host_game(2);
  for (std::uint8_t before : {0, 1}) {
    SCOPED_TRACE(int(before));
    custom_level_loaded = before;
    kept().clear();
    EXPECT_FALSE(take_custom_level(plat::resolve_path("leveldat/absent.lev")));
    EXPECT_EQ(custom_level_loaded, before);
    EXPECT_TRUE(kept().empty());
  }
  EXPECT_NE(plat::headless_box_log().back().text.find("absent.lev"), std::string::npos);
}

}  // namespace
