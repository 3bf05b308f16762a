// Damaged and unreadable files are refused aloud and change nothing: a saved
// game cut short or whose parts do not agree, a save naming a map that is
// not there, a save, level or roster file that cannot be read.
#include <algorithm>
#include <filesystem>
#include <map>

#include "state_fixture.h"
#include "world/roster.h"

namespace {

constexpr std::int64_t N = campaign_cells;
const char* const refused_text =
    "La partie n'a pas \xE9t\xE9 charg\xE9"
    "e correctement.";
const char* const not_loaded = "Probl\xE8me chargement fichier, impossible de charger ";

}  // namespace

class DamagedFiles : public StateFolder {
 protected:
  // Every file of the game folder.
  std::map<std::string, std::vector<std::uint8_t>> files_now() const {
    std::map<std::string, std::vector<std::uint8_t>> now;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
      if (e.is_regular_file())
        now[e.path().string()] = folder.read(std::filesystem::relative(e.path(), folder.path()));
    return now;
  }
  // A level-1 game saved into slot 1, carrying the fort's state and level
  // 2's restart snapshot.
  void save_level_one_with_the_fort() {
    load_level(2);
    save_base_state(path("base.dat").c_str());
    ASSERT_EQ(save_game_file(path("restart.map").c_str(), 0), 1);
    load_level(1);
    ASSERT_EQ(save_game_file(path("saves\\game1.sav").c_str(), 1), 1);
  }
  // The files a load writes: the state files and the roster files.
  std::map<std::string, std::vector<std::uint8_t>> state_files_now() const {
    std::map<std::string, std::vector<std::uint8_t>> now;
    for (const char* where : {"", "man_data"})
      for (const auto& e : std::filesystem::directory_iterator(folder / where))
        if (e.is_regular_file())
          now[e.path().string()] = folder.read(std::filesystem::relative(e.path(), folder.path()));
    return now;
  }
};

// A level-1 game saved into slot 1 with the fort's state; each damage of the
// packed file is refused with the load's message, and the world and every
// file of the game folder stay as they were.
TEST_F(DamagedFiles, ADamagedSaveIsRefusedAndChangesNoFile) {
  ASSERT_NO_FATAL_FAILURE(save_level_one_with_the_fort());
  const std::vector<std::uint8_t> packed = bytes("saves/game1.sav");
  ASSERT_GT(packed.size(), 20000u);
  std::vector<std::uint8_t> raw = raw_of("saves/game1.sav");
  const std::size_t restart_length_at = std::size_t(stream_fixed_bytes(N));
  ASSERT_GT(get_le32(raw.data() + restart_length_at), 0);
  load_level(2);  // the game running when the damaged save is picked
  struct damage {
    const char* name;
    std::vector<std::uint8_t> file;
  };
  auto cut = [&](std::size_t n) {
    return std::vector<std::uint8_t>(packed.begin(), packed.begin() + std::ptrdiff_t(n));
  };
  auto changed = [&](std::size_t at, std::uint8_t v) {
    std::vector<std::uint8_t> f = packed;
    f[at] = v;
    return f;
  };
  auto with_restart_length = [&](std::int32_t delta) {
    std::vector<std::uint8_t> r = raw;
    put_le32(r.data() + restart_length_at, get_le32(r.data() + restart_length_at) + delta);
    return squeeze_bytes(r.data(), r.size());
  };
  const damage damages[] = {
      {"cut inside its last block", cut(packed.size() - 100)},
      {"cut to a half", cut(packed.size() / 2)},
      {"cut to three quarters", cut(packed.size() * 3 / 4)},
      {"the end tag missing", cut(packed.size() - 1)},
      {"the end tag changed", changed(packed.size() - 1, 'Y')},
      {"the first block's length one more", changed(1, std::uint8_t(packed[1] + 1))},
      {"the first run's count one more", changed(3, std::uint8_t(packed[3] + 1))},
      {"the restart snapshot one byte longer", with_restart_length(1)},
      {"the restart snapshot one byte shorter", with_restart_length(-1)},
  };
  const std::vector<std::uint8_t> world = world_image();
  for (const damage& d : damages) {
    SCOPED_TRACE(d.name);
    folder.write("saves/game1.sav", d.file);
    const auto before = files_now();
    BoxRecorder::shown().clear();
    EXPECT_EQ(load_game_file(path("saves\\game1.sav").c_str(), 1), 0);
    EXPECT_TRUE(shown(refused_text));
    EXPECT_EQ(level_number, 2);
    EXPECT_TRUE(world_image() == world);
    EXPECT_TRUE(files_now() == before);
  }
  // Whole again, it loads.
  folder.write("saves/game1.sav", packed);
  EXPECT_EQ(load_game_file(path("saves\\game1.sav").c_str(), 1), 1);
  EXPECT_EQ(level_number, 1);
}

// A stream cut past its fixed part and packed whole again (a faulty writer,
// an edit): the copies carry no lengths, and the rest must be the layout it
// claims, or the load is refused and changes nothing. (A cut in the tail's
// last planes leaves zeros there, which no reader can tell from a map's.)
TEST_F(DamagedFiles, AStreamCutInsideAndPackedWholeIsRefused) {
  ASSERT_NO_FATAL_FAILURE(save_level_one_with_the_fort());
  const std::vector<std::uint8_t> raw = raw_of("saves/game1.sav");
  stream_layout whole;
  ASSERT_EQ(check_save_stream(raw.data(), raw.size(), 1, true, &whole), stream_check::ok);
  ASSERT_GT(whole.base_bytes, 0);
  load_level(2);
  const std::vector<std::uint8_t> world = world_image();
  int loaded = 0;
  for (std::size_t cut = std::size_t(stream_fixed_bytes(N)); cut < std::size_t(whole.tail_at + 1000); cut += 4999) {
    const std::vector<std::uint8_t> packed = squeeze_bytes(raw.data(), cut);
    folder.write("saves/game1.sav", packed);
    const auto before = state_files_now();
    BoxRecorder::shown().clear();
    if (load_game_file(path("saves\\game1.sav").c_str(), 1) != 0) {
      ++loaded;
      ADD_FAILURE() << "cut at " << cut << " of " << raw.size() << " loaded";
      load_level(2);
      continue;
    }
    EXPECT_TRUE(shown(refused_text)) << cut;
    EXPECT_TRUE(world_image() == world) << cut;
    if (state_files_now() != before) ADD_FAILURE() << "cut at " << cut << " changed a file";
  }
  EXPECT_EQ(loaded, 0);
}

// A save whose header puts the party in a cave the level does not have.
TEST_F(DamagedFiles, ASaveNamingAMissingCaveIsRefusedNamingIt) {
  load_level(2);
  ASSERT_EQ(save_game_file(path("saves\\below.sav").c_str(), 0), 1);
  std::vector<std::uint8_t> raw = bytes("saves/below.sav");
  raw[7] = 1;  // underground
  folder.write("saves/below.sav", raw);
  load_level(1);
  const auto before = files_now();
  BoxRecorder::shown().clear();
  EXPECT_EQ(load_game_file(path("saves\\below.sav").c_str(), 0), 0);
  EXPECT_TRUE(
      shown(std::string(not_loaded) + (folder / "leveldat/caves2.lev") + ". Le fichier ou son dossier n'existe pas."));
  EXPECT_EQ(level_number, 1);
  EXPECT_TRUE(files_now() == before);
}

// Files that are there but cannot be read are told by name (a missing one
// stays the caller's to tell, or silent as before).
TEST_F(DamagedFiles, FilesThatCannotBeReadAreTold) {
  load_level(1);
  ASSERT_EQ(save_game_file(path("saves\\game3.sav").c_str(), 1), 1);
  // A save that cannot be read: the load's message, the file as this
  // machine names it, and the first cause in words.
  std::filesystem::create_directories(folder / "saves/folder.sav");
  std::filesystem::create_symlink("loop.sav", folder / "saves/loop.sav");
  const struct {
    const char* name;
    const char* file;
    bool read_fails;
    const char* reason;
  } saves[] = {
      {"its reading fails", "saves/game3.sav", true,
       "Le disque n'a pas pu lire ou \xE9"
       "crire le fichier."},
      {"a folder", "saves/folder.sav", false, "Un dossier porte le nom du fichier."},
      {"a link that loops", "saves/loop.sav", false, "Les liens symboliques du chemin tournent en boucle."},
  };
  for (const auto& c : saves) {
    SCOPED_TRACE(c.name);
    if (c.read_fails) plat::fault_set(plat::Fault::file_read, 0, -1);
    BoxRecorder::shown().clear();
    std::string game_path = c.file;
    std::replace(game_path.begin(), game_path.end(), '/', '\\');
    EXPECT_EQ(load_game_file(path(game_path).c_str(), 1), 0);
    plat::fault_clear_all();
    ASSERT_EQ(BoxRecorder::shown().size(), 1u);
    EXPECT_EQ(BoxRecorder::shown()[0].text,
              std::string(refused_text) + " Fichier : " + (folder / c.file) + ". " + c.reason);
  }
  // A missing one is not told.
  BoxRecorder::shown().clear();
  EXPECT_EQ(load_game_file(path("saves\\game8.sav").c_str(), 1), 0);
  EXPECT_TRUE(BoxRecorder::shown().empty());
  // A level file that cannot be opened, or opens but cannot be read: the
  // data-file message with the disk's reason, and the level as it was.
  for (const plat::Fault fault : {plat::Fault::file_open, plat::Fault::file_read}) {
    SCOPED_TRACE(int(fault));
    const std::vector<std::uint8_t> world = world_image();
    BoxRecorder::shown().clear();
    plat::fault_set(fault, 0, 1);
    EXPECT_EQ(load_level_file(".\\leveldat\\level2.lev", 0), 0);
    plat::fault_clear_all();
    ASSERT_EQ(BoxRecorder::shown().size(), 1u);
    EXPECT_EQ(BoxRecorder::shown()[0].text, std::string(not_loaded) + (folder / "leveldat/level2.lev") +
                                                ". Le disque n'a pas pu lire ou \xE9"
                                                "crire le fichier.");
    EXPECT_EQ(close_requests(), 0);
    EXPECT_TRUE(world_image() == world);
  }
  // A roster file emptied or cut: the character is not taken, and it is told.
  for (std::size_t size : {std::size_t(0), std::size_t(unit_record_size / 2)}) {
    SCOPED_TRACE(size);
    std::vector<std::uint8_t> man0 = bytes("man_data/man0.dat");
    man0.resize(size);
    folder.write("man_data/man0.dat", man0);
    BoxRecorder::shown().clear();
    EXPECT_EQ(load_character(3, 0, 0), 0);
    EXPECT_TRUE(shown(std::string(not_loaded) + (folder / "man_data/man0.dat")));  // read, but short
  }
}
