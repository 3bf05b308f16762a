// A slave of a game on the master's custom level plays that level: the
// file the master sent is read, past the guard that keeps other level files
// from replacing it, under the slave's own player slot. A slave that did not
// get the level whole, or cannot read it, tells its player which level and
// why, and leaves the game rather than play another map; a level the master
// cannot read is neither sent nor put in place of the one in use.
#include <filesystem>
#include <functional>

#include "net/custom_level.h"
#include "net/file_transfer.h"
#include "net_program_fixture.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "tools/gen_net_maps.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

class CustomLevel : public netgame::NetProgram {
 protected:
  void TearDown() override {
    plat::fault_clear_all();
    custom_level_loaded = 0;
    received_custom_level_name.clear();
    std::filesystem::remove_all(received());
    std::filesystem::remove_all(received() + ".part");
    NetProgram::TearDown();
  }
  static std::string received() { return plat::resolve_path(received_file_path(0)); }

  // The master's level as its transfer brings it (file 5): data chunks of
  // 100000 bytes, the short last one, then the name chunk with the path the
  // master's dialog was given. skip: a data chunk that never comes.
  void receive_level(const std::vector<std::uint8_t>& bytes, int skip = -1) {
    constexpr std::size_t room = 100000;
    for (std::size_t at = 0, number = 0;; at += room, ++number) {
      const std::size_t n = std::min(room, bytes.size() - at);
      std::vector<std::uint8_t> chunk = {4, 5, std::uint8_t((number >> 8) | (n < room ? 0x40 : 0)),
                                         std::uint8_t(number)};
      chunk.insert(chunk.end(), bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + n));
      if (int(number) != skip) from(0, MSG_FILE_CHUNK, chunk);
      if (n < room) break;
    }
    std::vector<std::uint8_t> name(FILE_NAME_CHUNK_SIZE, 0);
    name[0] = 4;
    name[1] = 5;
    name[2] = 0x80;
    const std::string path = "C:\\jeux\\leveldat\\network\\arene.lev";
    std::copy(path.begin(), path.end(), name.begin() + 12);
    from(0, MSG_FILE_CHUNK, name);
  }
  // The skirmish map written as a level file. (Written first: the
  // generator uses the game's own tables.)
  static std::vector<std::uint8_t> skirmish_level() {
    TempFolder made;
    EXPECT_TRUE(gen::write_net_map(made.path(), "skirmish", 1));
    return made.read("leveldat/level1.lev");
  }
};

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
  const struct {
    const char* what;
    std::function<void()> arrive;
    const char* reason;
  } rows[] = {
      {"a full disk",
       [&] {
         plat::fault_set(plat::Fault::disk_full, 0, -1);
         receive_level(level);
         plat::fault_clear_all();
       },
       "Le fichier n'a pas pu \xEAtre enregistr\xE9 sur cette machine. Le disque est plein."},
      {"the partial file's name taken by a folder",
       [&] {
         std::filesystem::create_directory(received_path + ".part");
         receive_level(level);
       },
       "Le fichier n'a pas pu \xEAtre enregistr\xE9 sur cette machine."},
      {"the file's name taken by a folder",
       [&] {
         std::filesystem::remove(received_path);
         std::filesystem::create_directory(received_path);
         receive_level(level);
       },
       "Le fichier n'a pas pu \xEAtre enregistr\xE9 sur cette machine."},
      {"a chunk that never came", [&] { receive_level(level, 1); }, "Le fichier n'est pas arriv\xE9 en entier."},
      {"no level", [&] { receive_level(std::vector<std::uint8_t>(5000, 7)); }, "Le fichier n'est pas un niveau."},
      {"gone from the disk after it came",
       [&] {
         receive_level(level);
         std::filesystem::remove(received_path);
       },
       "Le fichier n'a pas pu \xEAtre lu."},
  };
  join_game(1, 2);
  network_start_table[1].claims[0] = 2;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // An earlier game's level under the received file's name.
    std::filesystem::remove_all(received_path);
    std::filesystem::remove_all(received_path + ".part");
    std::filesystem::copy_file(folder_->path() + "/leveldat/level1.lev", received_path);
    custom_level_loaded = 0;
    kept().clear();
    plat::headless_clear_box_log();
    r.arrive();
    ASSERT_EQ(custom_level_loaded, 1);
    const std::int32_t width = map_width;
    EXPECT_EQ(start_net_game(0), 0);
    EXPECT_EQ(custom_level_loaded, 0);
    EXPECT_EQ(map_width, width);
    ASSERT_EQ(plat::headless_box_log().size(), 1u);
    const std::string text = plat::headless_box_log()[0].text;
    EXPECT_EQ(text.find("Le niveau arene.lev du ma\xEEtre n'a pas pu \xEAtre charg\xE9. "), 0u) << text;
    EXPECT_NE(text.find(r.reason), std::string::npos) << text;
    EXPECT_NE(text.find("Cette machine quitte la partie."), std::string::npos) << text;
    EXPECT_EQ(kept_types(), std::vector<std::uint32_t>{16});
    EXPECT_FALSE(std::filesystem::is_regular_file(received_path + ".part"));
  }
  // Nor does the start of the game play another map.
  kept().clear();
  custom_level_loaded = 1;
  EXPECT_EQ(start_net_game(1), 0);
  EXPECT_EQ(custom_level_loaded, 0);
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
