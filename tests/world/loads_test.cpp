// Loading a saved game is all or nothing: a load that fails at any point,
// or is killed, leaves the world and every file as they were (or, killed
// while the new files go in place, each file whole); a save whose units
// the map cannot hold is refused.
#include <climits>
#include <filesystem>
#include <map>

#include "app/window_caption.h"
#include "kill_points.h"
#include "state_fixture.h"
#include "ui/message_window.h"
#include "world/roster.h"
#include "world/submap_state.h"

namespace {

constexpr std::int64_t N = campaign_cells;

const char* const refused_text =
    "La partie n'a pas \xE9t\xE9 charg\xE9"
    "e correctement.";

// Every file a full load may write.
std::vector<std::string> carried_files() {
  std::vector<std::string> files;
  for (int id = 0; id < roster_size; ++id) files.push_back("man_data/man" + std::to_string(id) + ".dat");
  for (const char* f : {"restart.map", "cave.dat", "outside.dat", "base.dat"}) files.push_back(f);
  return files;
}

}  // namespace

class Loads : public StateFolder {
 protected:
  // A full save of level 9 with its cave's state, then a level-2 game
  // running with man7.dat and restart.map changed since.
  void save_level9_then_play_level2() {
    load_level(9);
    ASSERT_EQ(save_submap_state(".\\cave.dat", 0), 1);
    cave_visited = 1;
    ASSERT_EQ(save_game_file(path("saves\\game9.sav").c_str(), 1), 1);
    saved_man7 = bytes("man_data/man7.dat");
    cave_visited = 0;
    load_level(2);
    ASSERT_EQ(save_submap_state(".\\cave.dat", 0), 1);
    std::vector<std::uint8_t> man7 = saved_man7;
    man7[140] = std::uint8_t(man7[140] ^ 0x55);  // morale
    folder.write("man_data/man7.dat", man7);
    ASSERT_EQ(save_game_file(path("restart.map").c_str(), 0), 1);
  }

  std::map<std::string, std::vector<std::uint8_t>> files_now() const { return files_now_but(""); }

  // The same but one.
  std::map<std::string, std::vector<std::uint8_t>> files_now_but(const std::string& left_out) const {
    std::map<std::string, std::vector<std::uint8_t>> now;
    for (const std::string& f : carried_files())
      if (f != left_out) now[f] = exists(f) ? bytes(f) : std::vector<std::uint8_t>{};
    return now;
  }

  // Temporaries or second names a load left in the game folder.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path())) {
      const std::string name = e.path().string();
      const bool temp = name.ends_with(".new") || name.ends_with(".old");
      if (temp && !e.is_directory()) found.push_back(name);
    }
    return found;
  }

  std::vector<std::uint8_t> saved_man7;
};

TEST_F(Loads, ALoadThatFailsAtAnyStepChangesNothing) {
  save_level9_then_play_level2();
  struct failure {
    const char* name;
    const char* blocked;  // a folder where the temporary would go
    int failed_rename;    // or: the rename that fails (-1 none)
    const char* message;
  };
  const failure failures[] = {
      {"a roster file", "man_data/man30.dat.new", -1, "Probl\xE8me Enregistrement 4"},
      {"the cave state", "cave.dat.new", -1, "Probl\xE8me Enregistrement Souterrains"},
      {"the fort state", "base.dat.new", -1, "Probl\xE8me Enregistrement Fort"},
      {"the first rename", nullptr, 0, "Probl\xE8me Enregistrement Souterrains"},
      {"a rename half-way", nullptr, 20, "Probl\xE8me Enregistrement Souterrains"},
      {"the last rename (the fort state)", nullptr, 45, "Probl\xE8me Enregistrement Fort"},
  };
  const std::vector<std::uint8_t> world = world_image();
  const auto before = files_now();
  for (const failure& f : failures) {
    SCOPED_TRACE(f.name);
    if (f.blocked) std::filesystem::create_directories(folder / f.blocked);
    if (f.failed_rename >= 0) plat::fault_set(plat::Fault::file_rename, f.failed_rename);
    BoxRecorder::shown().clear();
    set_message_text("");
    EXPECT_EQ(load_game_file(path("saves\\game9.sav").c_str(), 1), 0);
    plat::fault_clear_all();
    EXPECT_TRUE(shown(f.message)) << message_text;
    EXPECT_EQ(level_number, 2);
    EXPECT_TRUE(world_image() == world);
    EXPECT_TRUE(files_now() == before);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    if (f.blocked) std::filesystem::remove_all(folder / f.blocked);
  }
  // Without a restart snapshot the game still plays: that load goes on.
  std::filesystem::create_directories(folder / "restart.map.new");
  set_message_text("");
  EXPECT_EQ(load_game_file(path("saves\\game9.sav").c_str(), 1), 1);
  EXPECT_TRUE(shown("Probl\xE8me Enregistrement Recommencer"));
  EXPECT_EQ(level_number, 9);
  EXPECT_EQ(bytes("man_data/man7.dat"), saved_man7);
  EXPECT_EQ(bytes("restart.map"), before.at("restart.map"));
}

// A folder standing where the load would replace a file is told as that,
// under the file's path; the load changes nothing.
TEST_F(Loads, AFolderInTheFilesPlaceIsToldUnderItsPath) {
  save_level9_then_play_level2();
  const std::vector<std::uint8_t> world = world_image();
  const struct {
    const char* file;
    const char* text;
  } rows[] = {
      {"base.dat", "Probl\xE8me Enregistrement Fort"},
      {"cave.dat", "Probl\xE8me Enregistrement Souterrains"},
      {"man_data/man30.dat", "Probl\xE8me Enregistrement Souterrains"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.file);
    std::filesystem::rename(folder / r.file, folder / "kept");
    std::filesystem::create_directory(folder / r.file);
    auto before = files_now_but(r.file);
    set_message_text("");
    set_message_title("");
    EXPECT_EQ(load_game_file(path("saves\\game9.sav").c_str(), 1), 0);
    EXPECT_EQ(std::string(message_text), std::string(r.text) + ". Un dossier porte le nom du fichier.");
    // Whole, or its end where the temporary folder's path is too long for
    // the caption (a long $TMPDIR).
    EXPECT_EQ(std::string(message_title), caption_for_path(folder / r.file, message_box_width(10), false));
    EXPECT_EQ(level_number, 2);
    EXPECT_TRUE(world_image() == world);
    EXPECT_TRUE(files_now_but(r.file) == before);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    std::filesystem::remove(folder / r.file);
    std::filesystem::rename(folder / "kept", folder / r.file);
  }
}

TEST_F(Loads, AKillDuringALoadLeavesEachFileWhole) {
  plat::set_flush_to_disk(false);  // a kill loses nothing the kernel holds
  save_level9_then_play_level2();
  const auto old_files = files_now();
  // The finished load gives the new files.
  ASSERT_TRUE(finished_before_kill(0, [this] { load_game_file(path("saves\\game9.sav").c_str(), 1); }));
  const auto new_files = files_now();
  ASSERT_NE(new_files.at("man_data/man7.dat"), old_files.at("man_data/man7.dat"));
  ASSERT_NE(new_files.at("restart.map"), old_files.at("restart.map"));
  ASSERT_NE(new_files.at("cave.dat"), old_files.at("cave.dat"));
  auto put_back = [&] {
    const auto now = files_now();
    for (const auto& [name, content] : old_files) {
      if (now.at(name) == content) continue;
      if (content.empty()) {
        std::filesystem::remove(folder / name);
      } else {
        folder.write(name, content);
      }
    }
  };
  // Every ninth point of about 300: each kind of call, in each phase.
  int kills = 0;
  for (int n = 1; n < 1000; n += 9) {
    put_back();
    if (finished_before_kill(n, [this] { load_game_file(path("saves\\game9.sav").c_str(), 1); })) break;
    ++kills;
    const auto now = files_now();
    for (const auto& [name, content] : now) {
      EXPECT_TRUE(content == old_files.at(name) || content == new_files.at(name)) << name << " after a kill at " << n;
    }
  }
  EXPECT_GT(kills, 20);
  plat::set_flush_to_disk(true);
}

// The units of a save must fit the saved map (40 x 30 cells here); the
// level must be one of the game's. A refused save changes nothing.
TEST_F(Loads, HostileUnitValuesAreRefused) {
  load_level(1);
  ASSERT_EQ(map_width, 40);
  ASSERT_EQ(map_height, 30);
  ASSERT_EQ(unit_table[0].status, 0);
  ASSERT_EQ(unit_table[2].status, 0);
  ASSERT_EQ(save_game_file(path("saves\\sound.sav").c_str(), 0), 1);
  const std::vector<std::uint8_t> sound = bytes("saves/sound.sav");
  auto field = [](int slot, std::int64_t offset) { return stream_units_at(N) + slot * unit_record_size + offset; };
  struct patch {
    std::int64_t at;
    int width;
    std::int64_t value;
  };
  struct row {
    const char* name;
    std::vector<patch> patches;
    bool refused;
  };
  const row rows[] = {
      {"centre cell 17563648", {{field(0, 88), 4, 17563648}}, true},
      {"x 1867710464", {{field(0, 32), 4, 1867710464}}, true},
      {"owner INT_MIN", {{field(2, 780), 4, INT_MIN}}, true},
      {"owner 4", {{field(2, 780), 4, 4}}, true},
      {"target cell one past the map", {{field(0, 96), 4, 1200}}, true},
      {"previous cell INT_MAX", {{field(2, 92), 4, INT_MAX}}, true},
      {"y two cells above", {{field(0, 36), 4, -26}}, true},
      {"step y two cells below", {{field(0, 108), 4, 25 * 31}}, true},
      {"drawn x two cells right", {{field(2, 56), 4, 25 * 41}}, true},
      {"leader 150", {{field(2, 228), 1, 150}}, true},
      {"target unit 198", {{field(0, 726), 1, 198}}, true},
      {"boat 20", {{field(0, 769), 1, 20}}, true},
      {"riding boat 21", {{field(0, 25), 1, 21}}, true},
      {"a body far off", {{field(2, 0), 1, 2}, {field(2, 32), 4, 90000}}, true},
      {"level 37", {{2, 4, 37}}, true},
      {"level -1", {{2, 4, -1}}, true},
      {"a unit past the map while no other map was visited",
       {{field(2, 770), 1, 1}, {field(2, 32), 4, 25 * 100}},
       true},
      // What a running game holds.
      {"owner none", {{field(2, 780), 4, -1}}, false},
      {"owner 3", {{field(2, 780), 4, 3}}, false},
      {"leads a group", {{field(0, 228), 1, 200}}, false},
      {"no boat", {{field(0, 769), 1, 255}, {field(0, 25), 1, 0}}, false},
      {"no target cell", {{field(0, 96), 4, -1}}, false},
      {"one cell past the right edge", {{field(0, 40), 4, 25 * 40}}, false},
      {"absent with any position", {{field(2, 0), 1, 1}, {field(2, 32), 4, INT_MIN}}, false},
      {"level 0", {{2, 4, 0}}, false},
      // A party member left where the level's other map put him.
      {"hidden past the map, the cave visited",
       {{1, 1, 1}, {field(2, 770), 1, 1}, {field(2, 32), 4, 25 * 100}, {field(2, 88), 4, 100 * 150}},
       false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    load_level(2);
    std::vector<std::uint8_t> man7 = bytes("man_data/man7.dat");
    man7[140] = std::uint8_t(man7[140] + 1);
    folder.write("man_data/man7.dat", man7);
    const std::vector<std::uint8_t> before = world_image();
    std::vector<std::uint8_t> image = sound;
    for (const patch& p : r.patches) {
      if (p.width == 4) {
        put_le32(image.data() + p.at, std::int32_t(p.value));
      } else {
        image[std::size_t(p.at)] = std::uint8_t(p.value);
      }
    }
    folder.write("saves/hostile.sav", image);
    BoxRecorder::shown().clear();
    const int loaded = load_game_file(path("saves\\hostile.sav").c_str(), 0);
    EXPECT_EQ(loaded, r.refused ? 0 : 1);
    if (r.refused) {
      EXPECT_TRUE(shown(refused_text));
      EXPECT_TRUE(world_image() == before);
      EXPECT_EQ(bytes("man_data/man7.dat"), man7);
    } else {
      EXPECT_EQ(level_number, get_le32(image.data() + 2));
    }
  }
}

// Whatever the game wrote itself loads back, on every generated map.
TEST_F(Loads, EveryGeneratedLevelSavedLoadsBack) {
  for (const int level : {0, 1, 2, 3, 9, 19, 6, 7, 50}) {
    SCOPED_TRACE(level);
    if (level == 50) {
      base_mode = 1;
      ASSERT_EQ(load_level_file(".\\leveldat\\basebr1.lev", 0), 1);
      level_number = 4;
    } else {
      base_mode = 0;
      alloc_map_planes(0);
      load_level(level);
    }
    for (const std::uint8_t full : {std::uint8_t(0), std::uint8_t(1)}) {
      ASSERT_EQ(save_game_file(path("saves\\back.sav").c_str(), full), 1);
      EXPECT_EQ(load_game_file(path("saves\\back.sav").c_str(), full), 1) << "full " << int(full);
    }
  }
}
