// A write that fails is told, with what the disk said (full, a device
// error), and keeps the earlier file: saved games, the options, the hall
// of fame and a character's roster file.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/floating_windows.h"
#include "app/window_caption.h"
#include "frontend/hall_of_fame.h"
#include "state_fixture.h"
#include "world/roster.h"
#include "ui/message_window.h"
#include "world/settings.h"

namespace {

const char* const disk_full = "Le disque est plein.";
const char* const device_error =
    "Le disque n'a pas pu lire ou \xE9"
    "crire le fichier.";

struct failing_write {
  const char* name;
  plat::Fault fault;
  const char* reason;
};
const failing_write failures[] = {
    {"a full disk", plat::Fault::disk_full, disk_full},
    {"a device error", plat::Fault::file_write, device_error},
};

}  // namespace

class WriteFailures : public StateFolder {
 protected:
  void SetUp() override {
    StateFolder::SetUp();
    load_level(1);
  }
  // The text shown last, in a box or the message window.
  std::string last_text() const {
    return BoxRecorder::shown().empty() ? std::string(message_text) : BoxRecorder::shown().back().text;
  }
};

TEST_F(WriteFailures, ASaveThatCannotBeWrittenSaysWhyAndKeepsTheOldGame) {
  ASSERT_EQ(save_game_file(path("saves\\game5.sav").c_str(), 1), 1);
  const std::vector<std::uint8_t> old = bytes("saves/game5.sav");
  unit_table[0].morale = 3;
  for (const failing_write& f : failures) {
    SCOPED_TRACE(f.name);
    set_message_text("");
    plat::fault_set(f.fault, 0, -1);
    EXPECT_EQ(save_game_file(path("saves\\game5.sav").c_str(), 1), 0);
    plat::fault_clear_all();
    EXPECT_EQ(std::string(message_text), std::string("Probl\xE8me Enregistrement 5. ") + f.reason);
    EXPECT_EQ(bytes("saves/game5.sav"), old);
    EXPECT_FALSE(exists("saves/game5.sav.new"));
  }
}

// A path as the message box's caption shows it: whole, or its end after
// "..." where the temporary folder's path is too long for it (a long
// $TMPDIR).
std::string caption_of(const std::string& path) { return caption_for_path(path, message_box_width(10), false); }
// The characters a caption keeps at the most.
constexpr std::size_t caption_characters = sizeof floating_window_record{}.title - 1;

// What the system itself refuses is said in its own words, under the path
// as this machine names it: a folder where the save should go, a file where
// a folder of its path should be, a name too long (under its name alone,
// which is all the caption can show of it), a link that loops.
TEST_F(WriteFailures, TheSystemsRefusalsAreToldWithTheirReasonUnderTheFilesPath) {
  std::filesystem::create_directories(folder / "saves/folder.sav");
  folder.write("flat", {1});
  std::filesystem::create_symlink("loop.sav", folder / "saves/loop.sav");
  std::filesystem::create_symlink("loop.sav.new", folder / "saves/loop.sav.new");
  const std::string long_name(300, 'x');
  struct refusal {
    const char* name;
    std::string file;  // below the game folder
    std::string text;
    std::string title;
  } refusals[] = {
      {"a folder in its place", "saves/folder.sav",
       "Probl\xE8me Enregistrement 5. Un dossier porte le nom du fichier.", caption_of(folder / "saves/folder.sav")},
      {"a file in the place of a folder", "flat/game.sav",
       "Probl\xE8me Enregistrement 3. Un fichier porte le nom d'un des dossiers du chemin.",
       caption_of(folder / "flat/game.sav")},
      {"a name too long", "saves/" + long_name + ".sav",
       "Probl\xE8me Enregistrement 3. Le nom du fichier est trop long.",
       (long_name + ".sav").substr(0, message_text_size - 1)},  // as the window keeps it
      {"a link that loops", "saves/loop.sav",
       "Probl\xE8me Enregistrement 3. Les liens symboliques du chemin tournent en boucle.",
       caption_of(folder / "saves/loop.sav")},
  };
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    set_message_text("");
    set_message_title("");
    std::string game_path = r.file;
    std::replace(game_path.begin(), game_path.end(), '/', '\\');
    EXPECT_EQ(save_game_file(path(game_path).c_str(), 1), 0);
    EXPECT_EQ(std::string(message_text), r.text);
    EXPECT_EQ(std::string(message_title), r.title);
  }
}

// The fort's state file deep in its folders: the box's caption keeps the
// file's name and as many of the last folders as it can show, "..." for
// the others; the folder standing in the file's place is told as that.
TEST_F(WriteFailures, TheFortsBoxKeepsTheFilesNameWhereItsCaptionIsTooShort) {
  const std::string deep = "une/partie/rangee/dans/des/dossiers/tres/profonds";
  std::filesystem::create_directories(folder / (deep + "/base.dat"));
  std::string game_path = deep + "/base.dat";
  std::replace(game_path.begin(), game_path.end(), '/', '\\');
  set_message_text("");
  set_message_title("");
  EXPECT_FALSE(save_base_state(path(game_path).c_str()));
  EXPECT_EQ(std::string(message_text), "Probl\xE8me Enregistrement Fort. Un dossier porte le nom du fichier.");
  EXPECT_EQ(std::string(message_title), ".../dans/des/dossiers/tres/profonds/base.dat");

  // The box has no minimise button: a path that only that button's room
  // would cut is shown whole.
  std::string wide = "W";
  while (wide.size() < 40 &&
         caption_for_path(folder / (wide + "/base.dat"), message_box_width(10), true) == folder / (wide + "/base.dat"))
    wide += 'W';
  ASSERT_LT(wide.size(), 40u);
  if ((folder / (wide + "/base.dat")).size() > caption_characters)
    GTEST_SKIP() << "the temporary folder's path leaves the caption no room for this";
  std::filesystem::create_directories(folder / (wide + "/base.dat"));
  set_message_title("");
  EXPECT_FALSE(save_base_state(path(wide + "\\base.dat").c_str()));
  EXPECT_EQ(std::string(message_title), folder / (wide + "/base.dat"));
}

// The files of the player's choices: each failed write is told once, with
// its reason, and the file keeps what it held.
TEST_F(WriteFailures, TheOptionsTheHallOfFameAndACharacterSayWhenTheyCannotBeWritten) {
  struct writer {
    const char* name;
    const char* file;
    const char* text;
    std::function<void()> write;
  };
  save_settings();
  ASSERT_EQ(write_hall_of_fame(), 1);
  const writer writers[] = {
      {"options", "settings.dat",
       "Les options n'ont pas pu \xEAtre enregistr\xE9"
       "es.",
       [] { save_settings(); }},
      {"hall of fame", "fame/hall.fam", "Le Tableau d'Honneur n'a pas pu \xEAtre enregistr\xE9.",
       [] { write_hall_of_fame(); }},
      {"character", "man_data/man2.dat",
       "La fiche du personnage n'a pas pu \xEAtre enregistr\xE9"
       "e.",
       [] { save_character(2, 2); }},
  };
  for (const writer& w : writers) {
    for (const failing_write& f : failures) {
      SCOPED_TRACE(std::string(w.name) + ", " + f.name);
      const std::vector<std::uint8_t> old = bytes(w.file);
      ASSERT_FALSE(old.empty());
      BoxRecorder::shown().clear();
      plat::fault_set(f.fault, 0, -1);
      w.write();
      plat::fault_clear_all();
      ASSERT_EQ(BoxRecorder::shown().size(), 1u);
      EXPECT_EQ(last_text(), std::string(w.text) + " Fichier : " + (folder / w.file) + ". " + f.reason);
      EXPECT_EQ(bytes(w.file), old);
    }
  }
}

// The options are written at every pause and menu click: one failure is told
// once, in a box captioned "Options", until a write goes through or fails
// for another reason.
TEST_F(WriteFailures, AFailureOfTheOptionsIsToldOnceUntilItChanges) {
  save_settings();
  BoxRecorder::shown().clear();
  const struct {
    const char* name;
    bool fails;
    plat::Fault fault;
    std::size_t told;  // boxes shown after it
  } writes[] = {
      {"a full disk", true, plat::Fault::disk_full, 1},
      {"a full disk again", true, plat::Fault::disk_full, 1},
      {"a device error", true, plat::Fault::file_write, 2},
      {"a device error again", true, plat::Fault::file_write, 2},
      {"a write that goes through", false, plat::Fault::file_write, 2},
      {"a device error after it", true, plat::Fault::file_write, 3},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.name);
    if (w.fails) plat::fault_set(w.fault, 0, -1);
    save_settings();
    plat::fault_clear_all();
    ASSERT_EQ(BoxRecorder::shown().size(), w.told);
  }
  for (const ShownBox& b : BoxRecorder::shown()) {
    EXPECT_EQ(b.caption, "Options");
    EXPECT_EQ(b.type, plat::MB_OK | plat::MB_SYSTEMMODAL);
  }
}
