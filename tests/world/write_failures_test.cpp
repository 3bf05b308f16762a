// A write that fails is told, with what the disk said (full, a device
// error), and keeps the earlier file: saved games, the options, the hall
// of fame and a character's roster file.
#include <functional>

#include "frontend/hall_of_fame.h"
#include "state_fixture.h"
#include "world/roster.h"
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
    EXPECT_EQ(std::string(message_text), std::string("Probl\xE8me Enregistrement 5 ") + f.reason);
    EXPECT_EQ(bytes("saves/game5.sav"), old);
    EXPECT_FALSE(exists("saves/game5.sav.new"));
  }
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
      EXPECT_EQ(last_text(), std::string(w.text) + " " + f.reason);
      EXPECT_EQ(bytes(w.file), old);
    }
  }
}
