// Files the game writes whole: a kill at any moment leaves the old content
// or the new, never an empty or mixed file; a failed save says so and keeps
// the earlier one.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "app/exit_marker.h"
#include "kill_points.h"
#include "platform/headless.h"
#include "state_fixture.h"
#include "world/game_options.h"
#include "world/roster.h"
#include "world/settings.h"
#include "world/submap_state.h"

namespace {

struct writer_case {
  const char* name;
  const char* file;  // below the game folder
  std::function<void()> change;
  std::function<void()> write;
};

}  // namespace

class WholeFiles : public StateFolder {
 protected:
  void SetUp() override {
    StateFolder::SetUp();
    plat::headless_reset();
    // A kill loses nothing the kernel holds: the disk need not be waited for.
    plat::set_flush_to_disk(false);
    load_level(1);
  }
  void TearDown() override {
    plat::set_flush_to_disk(true);
    StateFolder::TearDown();
  }

  // Kills the writer at each of its calls that can change a file, the old
  // file put back before each run; every kill leaves the old or the new
  // file whole. Returns how many kill points there were.
  int kill_at_every_point(const writer_case& c) {
    const std::vector<std::uint8_t> old = bytes(c.file);
    EXPECT_FALSE(old.empty());
    c.change();
    std::vector<std::vector<std::uint8_t>> seen;
    std::vector<std::uint8_t> fresh;
    int n = 1;
    for (; n < 400; ++n) {
      folder.write(c.file, old);
      const bool finished = finished_before_kill(n, c.write);
      if (finished) {
        fresh = bytes(c.file);
        break;
      }
      seen.push_back(bytes(c.file));
    }
    EXPECT_NE(fresh, old) << "the change shows in the file";
    for (std::size_t k = 0; k < seen.size(); ++k) {
      EXPECT_TRUE(seen[k] == old || seen[k] == fresh)
          << "kill at call " << k + 1 << ": " << seen[k].size() << " bytes";
    }
    // A kill left a temporary behind at worst; the next write does not mind.
    return n - 1;
  }
};

TEST_F(WholeFiles, AKillAtAnyCallLeavesTheOldOrTheNewFile) {
  const writer_case cases[] = {
      {"settings", "settings.dat", [] { game_speed = game_speed == 3 ? 4 : 3; }, [] { save_settings(); }},
      {"roster file", "man_data/man7.dat",
       [this] {
         decode_unit(bytes("man_data/man7.dat").data(), unit_table[3]);
         unit_table[3].experience = std::int8_t(unit_table[3].experience + 7);
       },
       [] { save_character(3, 7); }},
      {"packed slot save", "saves/game0.sav", [] { unit_table[0].health = std::int16_t(unit_table[0].health - 9); },
       [this] { save_game_file(path("saves\\game0.sav").c_str(), 1); }},
      {"restart snapshot", "restart.map", [] { unit_table[1].x += 25; },
       [this] { save_game_file(path("restart.map").c_str(), 0); }},
      {"cave state", "cave.dat", [] { tile_plane[40] ^= 1; }, [] { save_submap_state(".\\cave.dat", 0); }},
      {"fort state", "base.dat", [] { item_plane[77] = 12; }, [] { save_base_state(".\\base.dat"); }},
      {"exit marker", "exit.dat", [] {}, [] { write_exit_marker_closed(); }},
  };
  save_submap_state(".\\cave.dat", 0);
  save_settings();
  write_exit_marker_started();
  for (const writer_case& c : cases) {
    SCOPED_TRACE(c.name);
    const int points = kill_at_every_point(c);
    // Temporary created, written, flushed, closed, renamed at least.
    EXPECT_GE(points, 5);
    EXPECT_FALSE(exists(std::string(c.file) + ".new"));
  }
}

TEST_F(WholeFiles, SettingsKilledMidWriteStillLoad) {
  // The next start reads the options of before or after, never the defaults.
  game_speed = 4;
  save_settings();
  game_speed = 2;
  for (int n = 1; n < 20; ++n) {
    if (finished_before_kill(n, [] { save_settings(); })) break;
    game_speed = 1;
    load_settings(0);
    EXPECT_EQ(game_speed, 4) << "kill at call " << n;
    game_speed = 2;
  }
  load_settings(0);
  EXPECT_EQ(game_speed, 2);
}

// Both forms of a save that fails show the save's message and keep the
// earlier file: a name taken by a folder, a temporary that cannot be
// created, and a write cut by the file-size limit (as a full disk would).
TEST_F(WholeFiles, AFailedSaveShowsItsMessageInBothForms) {
  namespace fs = std::filesystem;
  struct failure {
    const char* name;
    const char* message;
  };
  const failure failures[] = {
      {"name taken by a folder", "Probl\xE8me Enregistrement 5"},
      {"temporary cannot be created", "Probl\xE8me Enregistrement 3"},
      {"file-size limit", "Probl\xE8me Enregistrement 5"},
  };
  for (const std::uint8_t full : {std::uint8_t(1), std::uint8_t(0)}) {
    for (const failure& f : failures) {
      SCOPED_TRACE(std::string(f.name) + (full ? ", packed" : ", plain"));
      const std::string slot = "saves/game6.sav";
      fs::remove_all(folder / slot);
      fs::remove_all(folder / (slot + ".new"));
      std::vector<std::uint8_t> earlier;
      if (f.name[0] == 'n') {
        fs::create_directories(folder / slot);
      } else {
        ASSERT_EQ(save_game_file(path("saves\\game6.sav").c_str(), full), 1);
        earlier = bytes(slot);
        if (f.name[0] == 't') fs::create_directories(folder / (slot + ".new"));
      }
      unit_table[0].health = std::int16_t(unit_table[0].health - 1);
      BoxRecorder::shown().clear();
      set_message_text("");
      if (f.name[0] == 'f') {
        // In a child, whose limit and signal setting end with it.
        const bool refused = finished_before_kill(0, [&] {
          std::signal(SIGXFSZ, SIG_IGN);
          const rlimit limit{4096, 4096};
          ::setrlimit(RLIMIT_FSIZE, &limit);
          const bool ok = save_game_file(path("saves\\game6.sav").c_str(), full) == 0 && shown(f.message);
          ::_exit(ok ? 0 : 1);
        });
        EXPECT_TRUE(refused);
      } else {
        EXPECT_EQ(save_game_file(path("saves\\game6.sav").c_str(), full), 0);
        EXPECT_TRUE(shown(f.message)) << message_text;
      }
      if (earlier.empty()) {
        EXPECT_TRUE(fs::is_directory(folder / slot));
      } else {
        EXPECT_EQ(bytes(slot), earlier);
      }
      if (f.name[0] != 't') {
        EXPECT_FALSE(exists(slot + ".new"));
      }
    }
  }
}
