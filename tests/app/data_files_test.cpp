/*
 * Reads whole files and fixed-size records of game data from two temporary folders, one acting as
 * the game folder and one as the install root, and checks the returned value, the buffer and the
 * message boxes. The fixture points the platform layer and the folder globals at these folders
 * before each test, and a recorder keeps each box so that its text can be compared. A test writes
 * its files first, then calls a reader. The buffers start with a known filler, which shows whether
 * a reader left them alone, filled them partly or zeroed them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/data_files.h"
#include "app/folders.h"
#include "box_recorder.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

// The text is compared byte by byte in a single-byte encoding, where \xE8 is the accented letter.
// The file's path, and a reason when there is one, are appended to it.
const std::string not_loaded = "Probl\xE8me chargement fichier, impossible de charger ";

class DataFiles : public ::testing::Test {
 protected:
  // The globals set here outlive a test, so each one starts from the same values; developer_mode
  // in particular is raised to 2 by one test. install_folder keeps a Windows-style path, while the
  // files themselves are found below the root given to set_install_root.
  void SetUp() override {
    ASSERT_TRUE(plat::set_current_folder(game.path()));
    plat::set_install_root(install.path());
    game_folder = game.path();
    install_folder = "D:\\KSN";
    developer_mode = 0;
  }
  void TearDown() override {
    plat::set_install_root("");
    install_folder.clear();
  }
  TempFolder game, install;
  BoxRecorder boxes;
};

// The start values tell the copies apart: both.vgk counts from 50 in the install folder and from
// 10 in the game folder, so reading 10 to 17 proves that the game folder was tried first.
TEST_F(DataFiles, GameFolderFirstInstallFolderSecond) {
  install.write("vgk/only_install.vgk", counting_bytes(8, 100));
  install.write("vgk/both.vgk", counting_bytes(8, 50));
  game.write("vgk/both.vgk", counting_bytes(8, 10));
  std::vector<std::uint8_t> buf(8);
  EXPECT_EQ(read_data_file(".\\vgk\\only_install.vgk", buf.data(), 8), 1);
  EXPECT_EQ(buf, counting_bytes(8, 100));
  EXPECT_EQ(read_data_file(".\\vgk\\both.vgk", buf.data(), 8), 1);
  EXPECT_EQ(buf, counting_bytes(8, 10));
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

// The message names the file where the player finds it (the game folder's
// path, "/" between its parts) and says why the system refused it.
TEST_F(DataFiles, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
  game.write("vgk/present.vgk", {1, 2, 3, 4});
  // A folder carrying the file's name and, below, a plain file standing where the path needs a
  // folder make the system refuse for two different reasons, each with its own sentence.
  std::filesystem::create_directories(game / "vgk/folder.vgk");
  game.write("flat", {1});
  struct Case {
    const char* name;
    std::string file;  // as shown
    const char* reason;
  } cases[] = {
      {".\\vgk\\menu38.vgk", game / "vgk/menu38.vgk", "Le fichier ou son dossier n'existe pas."},
      {".\\vgk\\folder.vgk", game / "vgk/folder.vgk", "Un dossier porte le nom du fichier."},
      {".\\flat\\x.vgk", game / "flat/x.vgk", "Un fichier porte le nom d'un des dossiers du chemin."},
      {".\\vgk\\%s%n%d.vgk", game / "vgk/%s%n%d.vgk", "Le fichier ou son dossier n'existe pas."},  // never a format
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxRecorder::shown().clear();
    // A whole-file read that fails must leave the buffer as it was, so the four nines have to
    // survive. Refused records behave differently: they zero it.
    std::vector<std::uint8_t> buf(4, 9);
    EXPECT_EQ(read_data_file(c.name, buf.data(), 4), 0);
    EXPECT_EQ(buf, std::vector<std::uint8_t>(4, 9));
    ASSERT_EQ(BoxRecorder::shown().size(), 1u);
    const ShownBox& b = BoxRecorder::shown()[0];
    EXPECT_EQ(b.text, not_loaded + c.file + ". " + c.reason);
    EXPECT_EQ(b.caption, "Question");
    EXPECT_EQ(b.owner, nullptr);
    EXPECT_EQ(b.type, std::uint32_t(plat::MB_OK | plat::MB_SYSTEMMODAL));
  }
}

TEST_F(DataFiles, ShortFileFillsOnlyItsLength) {
  // Three bytes for a request of six still count as success. The tail keeps its 0xAA filler, so a
  // caller that needs defined bytes there has to set them beforehand.
  game.write("short.dat", {1, 2, 3});
  std::vector<std::uint8_t> buf(6, 0xAA);
  EXPECT_EQ(read_data_file("short.dat", buf.data(), 6), 1);
  EXPECT_EQ(buf, (std::vector<std::uint8_t>{1, 2, 3, 0xAA, 0xAA, 0xAA}));
}

TEST_F(DataFiles, EmptyNameIsReportedOnlyInDeveloperMode2) {
  std::uint8_t b = 0;
  EXPECT_EQ(read_data_file("", &b, 1), 0);
  EXPECT_EQ(read_data_file(nullptr, &b, 1), 0);
  EXPECT_TRUE(BoxRecorder::shown().empty());
  developer_mode = 2;
  EXPECT_EQ(read_data_file("", &b, 1), 0);
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_EQ(BoxRecorder::shown()[0].text, "Probl\xE8me chargement fichier, nom de fichier perdu.");
}

TEST_F(DataFiles, FailedReadIsReported) {
  game.write("f.dat", {1, 2});
  // The file exists and opens, so only the read itself can fail. The fault is global and is
  // cleared before the first ASSERT, which could otherwise leave the test early and pass the fault
  // on to later ones.
  plat::fault_set(plat::Fault::file_read);
  std::uint8_t buf[2];
  EXPECT_EQ(read_data_file("f.dat", buf, 2), 0);
  plat::fault_clear_all();
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  // The literal is split after \xE9 because the next letter, c, is a hex digit and would be taken
  // as part of the escape.
  EXPECT_EQ(BoxRecorder::shown()[0].text, not_loaded + (game / "f.dat") +
                                              ". Le disque n'a pas pu lire ou \xE9"
                                              "crire le fichier.");
}

TEST_F(DataFiles, RecordIsReadAtSizeTimesIndex) {
  const std::vector<std::uint8_t> file = counting_bytes(3240 * 5);
  game.write("vgk/heads.vgk", file);
  // Record 3 starts at 3 * 3240 = 9720. The counting bytes wrap at 256, yet the five records begin
  // with 0, 168, 80, 248 and 160, so a wrong index would show.
  std::vector<std::uint8_t> buf(3240);
  EXPECT_EQ(read_data_record(".\\vgk\\heads.vgk", buf.data(), 3240, 3), 1);
  EXPECT_EQ(buf, std::vector<std::uint8_t>(file.begin() + 9720, file.begin() + 9720 + 3240));
}

TEST_F(DataFiles, LevelRecordsComeFromTheGameFolder) {
  game.write("leveldat/table.dat", counting_bytes(20));
  plat::set_current_folder(install.path());  // current folder elsewhere: the game folder still wins
  std::uint8_t buf[5];
  EXPECT_EQ(read_data_record(".\\leveldat\\table.dat", buf, 5, 2), 1);
  EXPECT_EQ(buf[0], 10);
}

TEST_F(DataFiles, RecordIndexAbove127IsAnOrdinaryIndex) {
  game.write("big.dat", counting_bytes(4 * 200));
  std::uint8_t buf[4];
  // 150 * 4 gives offset 600, whose byte is 600 - 512 = 88. Held in a signed byte, the index would
  // become -106.
  EXPECT_EQ(read_data_record("big.dat", buf, 4, 150), 1);
  EXPECT_EQ(buf[0], std::uint8_t(600));
}

// A refused record is reported once and leaves the caller's buffer zeroed,
// never holding what was there before.
TEST_F(DataFiles, RefusedRecordIsReportedAndZeroesTheBuffer) {
  game.write("rec.dat", counting_bytes(10));
  struct Case {
    const char* name;
    std::uint32_t size, index;
    std::string shown;  // the path and the reason
  } cases[] = {
      {"rec.dat", 4, 3, game / "rec.dat"},              // starts at 12, past the end: no system reason
      {"rec.dat", 0x10000, 0x10000, game / "rec.dat"},  // offset 2^32: zero if cut to 32 bits
      {".\\vgk\\greyhead.vgk", 4, 0, (game / "vgk/greyhead.vgk") + ". Le fichier ou son dossier n'existe pas."},
  };
  for (const Case& c : cases) {
    BoxRecorder::shown().clear();
    std::vector<std::uint8_t> buf(c.size, 9);
    EXPECT_EQ(read_data_record(c.name, buf.data(), c.size, c.index), 0) << c.name;
    EXPECT_EQ(buf, std::vector<std::uint8_t>(c.size, 0)) << c.name;
    ASSERT_EQ(BoxRecorder::shown().size(), 1u) << c.name;
    EXPECT_EQ(BoxRecorder::shown()[0].text, not_loaded + c.shown);
  }
  // A last record cut short reads what there is and zeroes the rest.
  std::uint8_t buf[4] = {9, 9, 9, 9};
  // Record 2 starts at offset 8 of a ten-byte file, so only the bytes 8 and 9 are left to read.
  // That counts as success, unlike a record starting past the end.
  EXPECT_EQ(read_data_record("rec.dat", buf, 4, 2), 1);
  EXPECT_EQ(buf[0], 8);
  EXPECT_EQ(buf[1], 9);
  EXPECT_EQ(buf[2], 0);
  EXPECT_EQ(buf[3], 0);
}

}  // namespace
