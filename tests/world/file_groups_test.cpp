// Files that go to the disk together go together, or none: a kill at any
// file call of a load, of the fort left for the next level, or of a save
// into a slot leaves, once the next start has settled what it found, the
// old files or the new ones, and nothing beside them.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "frontend/save_slots.h"
#include "kill_points.h"
#include "platform/system_info.h"
#include "state_fixture.h"
#include "world/file_group.h"
#include "world/level_start.h"
#include "world/roster.h"
#include "world/save_stream_io.h"
#include "world/submap_state.h"

namespace {

using file_set = std::map<std::string, std::vector<std::uint8_t>>;

// Names a kill may leave beside a file, and the journal.
bool left_behind(const std::string& name) {
  return name.ends_with(".new") || name.ends_with(".old") || name.ends_with(file_group_journal);
}

}  // namespace

class FileGroups : public StateFolder {
 protected:
  void SetUp() override {
    StateFolder::SetUp();
    plat::set_flush_to_disk(false);  // a kill loses nothing the kernel holds
  }
  void TearDown() override {
    plat::set_flush_to_disk(true);
    StateFolder::TearDown();
  }

  // The files the steps here can change: those of the game folder itself,
  // the roster files and the saves, by their names below the folder.
  file_set files_now() const {
    file_set now;
    for (const char* where : {"", "man_data", "saves"}) {
      if (!std::filesystem::is_directory(folder / where)) continue;
      for (const auto& e : std::filesystem::directory_iterator(folder / where)) {
        if (!e.is_regular_file()) continue;
        const std::string name = std::filesystem::relative(e.path(), folder.path()).string();
        now[name] = bytes(name);
      }
    }
    return now;
  }

  // The files the steps change put back as they were; now: as they are.
  void put_back(const file_set& files, const file_set& now) {
    for (const auto& [name, content] : now)
      if (!files.count(name)) std::filesystem::remove(folder / name);
    for (const auto& [name, content] : files) {
      const auto it = now.find(name);
      if (it == now.end() || it->second != content) folder.write(name, content);
    }
  }

  // The files that are neither old nor new, to say which were mixed.
  static std::string differences(const file_set& now, const file_set& old_files, const file_set& new_files) {
    std::string out;
    for (const file_set* s : {&now, &old_files, &new_files})
      for (const auto& entry : *s) {
        const std::string& name = entry.first;
        const auto in = [&](const file_set& f) {
          return f.count(name) ? f.at(name) : std::vector<std::uint8_t>{1, 2, 3};
        };
        if (in(now) != in(old_files) && out.find(name) == std::string::npos)
          out += "\n  " + name + (in(now) == in(new_files) ? " (new)" : " (neither)");
      }
    return out;
  }

  // Kills step at each of its calls that can change a file (below
  // sparse_until, at every third: where the group's temporaries are only
  // being written), the old files put back before each run; after each kill
  // the next start's settling must give the old files or the new ones,
  // whole, with nothing beside them. Returns how many kills there were.
  int kill_at_every_point(const std::function<void()>& step, int sparse_until = 0) {
    const file_set old_files = files_now();
    EXPECT_TRUE(finished_before_kill(0, step));
    file_set now = files_now();
    const file_set new_files = now;
    EXPECT_NE(new_files, old_files);
    int kills = 0;
    for (int n = 1; n < 2000; n += n < sparse_until ? 3 : 1) {
      put_back(old_files, now);
      if (finished_before_kill(n, step)) break;
      ++kills;
      settle_file_groups();
      now = files_now();
      for (const auto& [name, content] : now) EXPECT_FALSE(left_behind(name)) << name << " after a kill at " << n;
      EXPECT_TRUE(now == old_files || now == new_files)
          << "old and new files mixed after a kill at " << n << differences(now, old_files, new_files);
      if (::testing::Test::HasFailure()) break;
    }
    put_back(old_files, files_now());
    return kills;
  }
};

// A full save of level 9 with its cave's state loaded over a level-2 game
// whose rosters, restart snapshot and cave state changed since.
TEST_F(FileGroups, AKillAtAnyCallOfALoadLeavesTheOldGameOrTheNew) {
  load_level(9);
  ASSERT_EQ(save_submap_state(".\\cave.dat", 0), 1);
  save_base_state(path("base.dat").c_str());
  cave_visited = 1;
  ASSERT_EQ(save_game_file(path("saves\\game9.sav").c_str(), 1), 1);
  cave_visited = 0;
  load_level(2);
  ASSERT_EQ(save_submap_state(".\\cave.dat", 0), 1);
  std::vector<std::uint8_t> man7 = bytes("man_data/man7.dat");
  man7[140] = std::uint8_t(man7[140] ^ 0x55);
  folder.write("man_data/man7.dat", man7);
  ASSERT_EQ(save_game_file(path("restart.map").c_str(), 0), 1);
  std::filesystem::remove(folder / "base.dat");  // the save's copy makes it again
  // The 45 files the save carries are written beside theirs first, four
  // calls each: a kill there leaves only temporaries.
  EXPECT_GT(kill_at_every_point([this] { load_game_file(path("saves\\game9.sav").c_str(), 1); }, 45 * 4), 100);
}

// Leaving the fort for the next level writes the fort's state, the party's
// roster files and the next level's snapshots as one group.
TEST_F(FileGroups, AKillAtAnyCallOfLeavingTheFortLeavesTheOldVisitOrTheNew) {
  load_level(2);
  save_base_state(path("base.dat").c_str());
  ASSERT_EQ(save_game_file(path("restart.map").c_str(), 0), 1);
  ASSERT_EQ(save_game_file(path("crash.sav").c_str(), 1), 1);
  // The visit changed the party and the fort.
  for (int s = 0; s < 4; ++s) unit_table[std::size_t(s)].morale = std::uint8_t(17 + s);
  item_plane[41] = 7;
  const int kills = kill_at_every_point([this] {
    file_group group;
    save_base_state(path("base.dat").c_str());
    save_party();
    save_game_file(path("restart.map").c_str(), 0);
    save_game_file(path("crash.sav").c_str(), 1);
    group.finish();
  });
  EXPECT_GT(kills, 20);
}

// A game saved into a slot and the slot's name in the names file.
TEST_F(FileGroups, AKillAtAnyCallOfASaveIntoASlotLeavesTheSlotAsItWasOrSaved) {
  // One moment for every run: the slot's record holds the time of the save.
  static const plat::LocalTime moment{1997, 12, 4, 25, 14, 5, 9, 0};
  plat::set_local_time_override(&moment);
  load_level(1);
  std::strcpy(player_name, "Rogers");
  EXPECT_GT(kill_at_every_point([] { save_game_to_slot(4); }), 10);
  // Saved again over its own slot.
  ASSERT_EQ(save_game_to_slot(4), 1);
  std::strcpy(player_name, "Montcalm");
  unit_table[0].morale = 3;
  EXPECT_GT(kill_at_every_point([] { save_game_to_slot(4); }), 10);
  plat::set_local_time_override(nullptr);
}

// The names file cannot be written: the game file goes back as it was, the
// slot keeps its record, and the player is told.
TEST_F(FileGroups, ASlotWhoseNameCannotBeWrittenKeepsItsOldGame) {
  load_level(1);
  std::strcpy(player_name, "Rogers");
  ASSERT_EQ(save_game_to_slot(2), 1);
  const file_set before = files_now();
  std::filesystem::create_directories(folder / "saves/save.nme.new");  // the names' temporary cannot be made
  unit_table[0].morale = 3;
  set_message_text("");
  for (int slot : {2, 5}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(save_game_to_slot(slot), 0);
    EXPECT_TRUE(
        shown("Le nom de la partie n'a pas pu \xEAtre enregistr\xE9 :~elle n'est pas enregistr\xE9"
              "e."))
        << message_text;
    std::filesystem::remove_all(folder / "saves/save.nme.new");
    EXPECT_EQ(files_now(), before);
    ASSERT_TRUE(read_save_names());
    EXPECT_FALSE(save_slot_row_of(5).used);
    EXPECT_EQ(save_slot_row_of(2).name, "Rogers");
    std::filesystem::create_directories(folder / "saves/save.nme.new");
  }
}

// What the next start finds: a journal's files are put back (only names
// inside the game folder, only whole lines), and what killed writes left
// beside their files goes; other files stay.
TEST_F(FileGroups, TheNextStartUndoesAJournalAndRemovesWhatWasLeftBeside) {
  std::filesystem::create_directories(folder / "saves");
  std::filesystem::create_directories(folder / "fame");
  folder.write("base.dat", {1, 1});
  folder.write("base.dat.old", {9, 9, 9});
  folder.write("crash.sav", {2});
  folder.write("man_data/man4.dat.old", {4});
  folder.write("settings.dat.new", {5});
  folder.write("saves/game1.sav.new", {6});
  folder.write("saves/game1.sav", {7});
  folder.write("fame/hall.fam.old", {8});
  folder.write("notes.txt", {3});
  TempFolder outside;
  outside.write("victim.dat", {1});
  outside.write("victim.dat.old", {2});
  const std::string escape = std::filesystem::relative(outside / "victim.dat", folder.path()).string();
  std::string journal = "1 base.dat\n0 crash.sav\n1 " + escape + "\n0 " + outside.path() +
                        "/victim.dat\n"
                        "0 C:\\victim.dat\n1 saves\\..\\..\\victim.dat\n1 man_data\\man4.d";
  folder.write(file_group_journal, std::vector<std::uint8_t>(journal.begin(), journal.end()));
  settle_file_groups();
  EXPECT_EQ(bytes("base.dat"), (std::vector<std::uint8_t>{9, 9, 9}));
  EXPECT_FALSE(exists("crash.sav"));
  EXPECT_EQ(bytes("saves/game1.sav"), std::vector<std::uint8_t>{7});
  EXPECT_EQ(bytes("notes.txt"), std::vector<std::uint8_t>{3});
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
    EXPECT_FALSE(left_behind(e.path().string())) << e.path();
  EXPECT_EQ(outside.read("victim.dat"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(outside.read("victim.dat.old"), std::vector<std::uint8_t>{2});
}

// One file named in two spellings (the game folder's name or the current
// folder, another case) is one file of the group: undone, it holds what it
// held before the group, not what its first replacement wrote.
TEST_F(FileGroups, AFileNamedTwoWaysIsKeptOnce) {
  folder.write("saves/game1.sav", {1});
  const std::uint8_t second[] = {2}, third[] = {3};
  {
    file_group group;
    ASSERT_TRUE(write_whole_file(path("SAVES\\Game1.SAV"), second, 1));
    ASSERT_TRUE(write_whole_file(".\\saves\\game1.sav", third, 1));
    EXPECT_EQ(bytes("saves/game1.sav"), std::vector<std::uint8_t>{3});
    group.undo();
  }
  EXPECT_EQ(bytes("saves/game1.sav"), std::vector<std::uint8_t>{1});
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path()))
    EXPECT_FALSE(left_behind(e.path().string())) << e.path();
}

// Where the disk gives no second name (another file system), a file's old
// content is copied before it is replaced: the copy is the whole file,
// however large, or the file is not replaced.
TEST_F(FileGroups, AnOldContentKeptByCopyIsTheWholeFile) {
  // Larger than any buffer a copy reads into at once; sparse, so quick to make.
  const std::uintmax_t size = (std::uintmax_t(64) << 20) + 3;
  { std::ofstream make(folder / "big.dat"); }
  std::filesystem::resize_file(folder / "big.dat", size);
  {
    std::fstream mark(folder / "big.dat", std::ios::in | std::ios::out | std::ios::binary);
    mark.seekp(std::streamoff(size - 3));
    mark.write("end", 3);
  }
  // Whole, and nothing beside it once the group has ended.
  const auto whole_and_alone = [&](bool group_open = false) {
    EXPECT_EQ(std::filesystem::file_size(folder / "big.dat"), size);
    std::ifstream in(folder / "big.dat", std::ios::binary);
    in.seekg(std::streamoff(size - 3));
    char tail[3] = {};
    in.read(tail, 3);
    EXPECT_EQ(std::string(tail, 3), "end");
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
      EXPECT_FALSE(left_behind(e.path().string()) && !(group_open && e.path().filename() == file_group_journal))
          << e.path();
  };
  const std::uint8_t small[] = {1, 2};
  plat::fault_set(plat::Fault::file_link, 0, -1);
  {
    SCOPED_TRACE("kept by a copy, then undone");
    file_group group;
    ASSERT_TRUE(write_whole_file(path("big.dat"), small, sizeof small));
    EXPECT_EQ(std::filesystem::file_size(folder / "big.dat"), sizeof small);
    group.undo();
    whole_and_alone();
  }
  {
    SCOPED_TRACE("a copy whose second read fails");
    file_group group;
    plat::fault_set(plat::Fault::file_read, 1, 1);
    EXPECT_FALSE(write_whole_file(path("big.dat"), small, sizeof small));
    plat::fault_clear(plat::Fault::file_read);
    whole_and_alone(true);
    group.undo();
    whole_and_alone();
  }
  plat::fault_clear_all();
}

// The journal cannot be removed when the new files stand: they stand all the
// same (the journal is emptied), and where it can be neither removed nor
// emptied, the next start undoes the whole group, every file as it was
// before it: the slot's game and its name both.
TEST_F(FileGroups, AJournalThatCannotBeRemovedLeavesTheNewFilesOrTheOldOnes) {
  static const plat::LocalTime moment{1997, 12, 4, 25, 14, 5, 9, 0};
  plat::set_local_time_override(&moment);
  load_level(1);
  std::strcpy(player_name, "Rogers");
  ASSERT_EQ(save_game_to_slot(2), 1);
  const file_set old_files = files_now();
  ASSERT_EQ(save_game_to_slot(4), 1);
  const file_set new_files = files_now();
  struct failing_end {
    const char* name;
    bool emptied;  // the journal can at least be emptied
  };
  for (const failing_end c :
       {failing_end{"the journal not removed", true}, failing_end{"the journal neither removed nor emptied", false}}) {
    SCOPED_TRACE(c.name);
    put_back(old_files, files_now());
    {
      // The save into the empty slot 4; its end fails as the case says.
      file_group group;
      ASSERT_EQ(save_game_to_slot(4), 1);
      plat::fault_set(plat::Fault::file_delete, 0, 1);
      if (!c.emptied) plat::fault_set(plat::Fault::file_open, 0, 1);
      group.finish();
      plat::fault_clear_all();
    }
    settle_file_groups();
    const file_set now = files_now();
    for (const auto& [name, content] : now) EXPECT_FALSE(left_behind(name)) << name;
    EXPECT_TRUE(now == (c.emptied ? new_files : old_files)) << differences(now, old_files, new_files);
    ASSERT_TRUE(read_save_names());
    EXPECT_EQ(save_slot_row_of(4).used, c.emptied);
  }
  plat::set_local_time_override(nullptr);
}
