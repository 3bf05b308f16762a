/*
 * Checks how game-style names (backslashes, mixed case, drive prefixes) turn into host paths, and
 * how the file calls that take such names open, read, write, copy and fail. Each test gets two
 * temporary folders, one made the current folder and the other the install root. Expected paths
 * are built from those folders, and results are read back through the same calls, the folder
 * helper or the host's own stat. Current folder, install root and pending faults are state held in
 * plat and outlive a test, so the fixture sets or clears them around each one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/faults.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

class PathsFiles : public ::testing::Test {
 protected:
  // Both folders hold a file at the same relative path but of different length and content, so a
  // resolved path shows which root was used. A failed assertion here keeps the test body from
  // running.
  void SetUp() override {
    game.write("vgk/font16.vgk", counting_bytes(100));
    install.write("vgk/font16.vgk", counting_bytes(10, 7));
    ASSERT_TRUE(plat::set_current_folder(game.path()));
    plat::set_install_root(install.path());
  }
  // Runs before the fixture's folders are destroyed. A fault left pending would otherwise fail
  // some call in a later test.
  void TearDown() override {
    plat::fault_clear_all();
    plat::set_install_root("");
  }
  // GoogleTest builds a new fixture object for each test, so a test may overwrite or delete these
  // files freely.
  TempFolder game, install;
};

// Each row pairs a game name with its exact host path. An existing part takes its spelling from
// the disk, while a missing last part keeps the caller's: "Vgk\\FONT17.vgk" gives vgk/FONT17.vgk,
// as the folder exists and the file does not.
TEST_F(PathsFiles, GameNamesResolveToHostFiles) {
  struct Case {
    std::string name;
    std::string expected;
  } cases[] = {
      {".\\vgk\\font16.vgk", game / "vgk/font16.vgk"},
      {".\\VGK\\Font16.vgk ", game / "vgk/font16.vgk"},  // case and trailing blank
      {"vgk\\font16.vgk.", game / "vgk/font16.vgk"},     // trailing dot
      {"D:\\KSN.\\vgk\\font16.vgk", install / "vgk/font16.vgk"},
      {"e:\\ksn\\VGK\\FONT16.VGK", install / "vgk/font16.vgk"},
      {".\\vgk\\..\\vgk\\font16.vgk", game / "vgk/font16.vgk"},
      {".\\Saves\\game1.sav", game / "Saves/game1.sav"},  // missing: kept as given
      // Names spelt as they stand, relative and whole, and the file's case
      // or a missing file in a folder spelt as it stands.
      {"vgk\\font16.vgk", game / "vgk/font16.vgk"},
      {game / "vgk\\font16.vgk", game / "vgk/font16.vgk"},
      {"vgk\\FONT16.VGK", game / "vgk/font16.vgk"},
      {game / "vgk/Font16.vgk", game / "vgk/font16.vgk"},
      {"vgk\\font17.vgk", game / "vgk/font17.vgk"},
      {"VGK", game / "vgk"},
      {"Vgk\\FONT17.vgk", game / "vgk/FONT17.vgk"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::resolve_path(c.name), c.expected) << c.name;
  // A drive path outside the install folder has no place on this host.
  EXPECT_EQ(plat::resolve_path("C:\\WINDOWS\\x.ini"), "");
  // The same drive name resolved in the table above; with the root emptied it has nowhere to lead,
  // so the root must be consulted at each call.
  plat::set_install_root("");
  EXPECT_EQ(plat::resolve_path("D:\\KSN.\\vgk\\font16.vgk"), "");
}

// A name the system refuses for another reason than its absence (a link
// that leads round to itself, as a file or as a folder of the path) is kept
// as spelt, never taken for an entry spelt in another case, and the call
// says why it failed.
TEST_F(PathsFiles, ANameThatLoopsIsKeptAndItsCallSaysSo) {
  // Each link gets a real neighbour that differs only in case, GAME1.SAV for the file and ROUND
  // for the folder. A fallback that ignored case would find those and open the wrong file. The two
  // spellings can only coexist on a case-sensitive file system.
  std::filesystem::create_directories(game / "saves");
  game.write("saves/GAME1.SAV", counting_bytes(10));
  std::filesystem::create_symlink("game1.sav", game / "saves/game1.sav");
  std::filesystem::create_symlink("round", game / "round");
  std::filesystem::create_directories(game / "ROUND");
  game.write("ROUND/game1.sav", counting_bytes(10));
  for (const char* name : {".\\saves\\game1.sav", ".\\round\\game1.sav"}) {
    SCOPED_TRACE(name);
    // Skips the leading ".\\" so that ".\\saves\\game1.sav" becomes saves/game1.sav, the spelling
    // expected back unchanged.
    std::string host = name + 2;
    std::replace(host.begin(), host.end(), '\\', '/');
    EXPECT_EQ(plat::resolve_path(name), game / host);
    // Clears what earlier calls recorded, so the error read below belongs to this open.
    plat::clear_file_error();
    EXPECT_EQ(plat::file_open(name, plat::ACCESS_READ, plat::Disposition::open_existing), nullptr);
    EXPECT_EQ(plat::first_file_error(), plat::FileError::link_loop);
  }
}

// The first name goes through the current folder and the second through the install root, so
// opening is tried by both routes.
TEST_F(PathsFiles, BothSpellingsOpenTheSameFile) {
  for (const char* name : {".\\VGK\\Font16.vgk ", "D:\\KSN.\\vgk\\font16.vgk"}) {
    plat::Hfile f = plat::file_open(name, plat::ACCESS_READ, plat::Disposition::open_existing);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_GT(plat::file_size(f), 0);
    EXPECT_TRUE(plat::file_close(f));
  }
}

TEST_F(PathsFiles, CurrentFolderFollowsGamePaths) {
  EXPECT_TRUE(plat::set_current_folder(".\\VGK"));
  EXPECT_EQ(plat::current_folder(), game / "vgk");
  EXPECT_TRUE(plat::file_exists("FONT16.VGK"));
  // A refused change must leave the current folder as it was, which the last check confirms.
  EXPECT_FALSE(plat::set_current_folder("nowhere"));
  EXPECT_FALSE(plat::set_current_folder("font16.vgk"));  // a file is no folder
  EXPECT_EQ(plat::current_folder(), game / "vgk");
}

// The file has 100 bytes, each equal to its offset. Reading 150 from offset 90 succeeds with 10
// bytes, the first being 90, and leaves the buffer's 0xEE filler from index 10 on.
TEST_F(PathsFiles, HandleCallsShowShortReadsAndRejectStaleHandles) {
  plat::Hfile f = plat::file_open(".\\vgk\\font16.vgk", plat::ACCESS_READ, plat::Disposition::open_existing);
  ASSERT_NE(f, nullptr);
  std::vector<std::uint8_t> buf(150, 0xEE);
  std::uint32_t done = 0;
  EXPECT_EQ(plat::file_seek(f, 90, plat::SEEK_FROM_START), 90);
  EXPECT_TRUE(plat::file_read(f, buf.data(), 150, &done));
  EXPECT_EQ(done, 10u);
  EXPECT_EQ(buf[0], 90);
  EXPECT_EQ(buf[10], 0xEE);
  EXPECT_TRUE(plat::file_close(f));
  EXPECT_FALSE(plat::file_close(f));
  EXPECT_FALSE(plat::file_read(f, buf.data(), 1, &done));
  EXPECT_EQ(plat::file_size(nullptr), -1);
}

// The steps build on one another: create_new succeeds only if the two refused opens before it left
// no file behind.
TEST_F(PathsFiles, DispositionsCreateTruncateOrRefuse) {
  using plat::Disposition;
  EXPECT_EQ(plat::file_open("new.dat", plat::ACCESS_WRITE, Disposition::open_existing), nullptr);
  EXPECT_EQ(plat::file_open("new.dat", plat::ACCESS_WRITE, Disposition::truncate_existing), nullptr);
  plat::Hfile f = plat::file_open("new.dat", plat::ACCESS_WRITE, Disposition::create_new);
  ASSERT_NE(f, nullptr);
  std::uint32_t done = 0;
  EXPECT_TRUE(plat::file_write(f, "abcdef", 6, &done));
  EXPECT_EQ(done, 6u);
  EXPECT_TRUE(plat::file_close(f));
  EXPECT_EQ(plat::file_open("new.dat", plat::ACCESS_WRITE, Disposition::create_new), nullptr);
  // Finding the 6 bytes proves that the other spelling reached new.dat; a newly created file would
  // be empty.
  f = plat::file_open("NEW.DAT", plat::ACCESS_READWRITE, Disposition::open_always);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(plat::file_size(f), 6);  // kept
  EXPECT_TRUE(plat::file_close(f));
  f = plat::file_open("new.dat", plat::ACCESS_WRITE, Disposition::create_always);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(plat::file_size(f), 0);  // truncated
  EXPECT_TRUE(plat::file_close(f));
}

// These calls use integer handles, where 0 is valid and -1 means failure. A seek returns the new
// position from the start, so seeking to the end gives the size, 10. From position 4, a read of 16
// yields the 6 bytes left, and the zeroed buffer ends them as a string.
TEST_F(PathsFiles, ShortCallsReadWriteSeek) {
  int h = plat::short_create("short.bin");
  ASSERT_GE(h, 0);
  EXPECT_EQ(plat::short_write(h, "0123456789", 10), 10);
  EXPECT_EQ(plat::short_close(h), 0);
  EXPECT_EQ(plat::short_close(h), -1);
  h = plat::short_open("SHORT.BIN", plat::SHORT_READ);
  ASSERT_GE(h, 0);
  EXPECT_EQ(plat::short_seek(h, 0, plat::SEEK_FROM_END), 10);
  EXPECT_EQ(plat::short_seek(h, 4, plat::SEEK_FROM_START), 4);
  char buf[16] = {};
  EXPECT_EQ(plat::short_read(h, buf, 16), 6);
  EXPECT_STREQ(buf, "456789");
  EXPECT_EQ(plat::short_close(h), 0);
  EXPECT_EQ(plat::short_read(h, buf, 1), -1);
  EXPECT_EQ(plat::short_open("missing.bin", plat::SHORT_READ), -1);
}

// A fault fails one matching call and is then used up, so each must be set right before the call
// it is meant for.
TEST_F(PathsFiles, InjectedFaultsFailEachCall) {
  std::uint32_t done = 0;
  char buf[4];
  plat::fault_set(plat::Fault::file_open);
  EXPECT_EQ(plat::file_open("vgk\\font16.vgk", plat::ACCESS_READ, plat::Disposition::open_existing), nullptr);
  int h = plat::short_open("vgk\\font16.vgk", plat::SHORT_READ);  // the fault was spent
  EXPECT_GE(h, 0);
  plat::short_close(h);
  plat::fault_set(plat::Fault::file_open);
  EXPECT_EQ(plat::short_open("vgk\\font16.vgk", plat::SHORT_READ), -1);
  plat::fault_set(plat::Fault::file_create);
  EXPECT_EQ(plat::short_create("x.bin"), -1);
  plat::Hfile f = plat::file_open("vgk\\font16.vgk", plat::ACCESS_READ, plat::Disposition::open_existing);
  ASSERT_NE(f, nullptr);
  plat::fault_set(plat::Fault::file_read);
  EXPECT_FALSE(plat::file_read(f, buf, 4, &done));
  // The failed read leaves the handle usable.
  EXPECT_TRUE(plat::file_read(f, buf, 4, &done));
  plat::fault_set(plat::Fault::file_close);
  EXPECT_FALSE(plat::file_close(f));  // reported, yet the handle is gone
  EXPECT_FALSE(plat::file_close(f));
  plat::fault_set(plat::Fault::file_copy);
  EXPECT_FALSE(plat::file_copy("vgk\\font16.vgk", "copy.vgk", false));
  EXPECT_FALSE(plat::file_exists("copy.vgk"));
}

// The third argument refuses an existing target. Both failed copies must leave the target's bytes
// alone, including the one whose source is missing though replacing is allowed.
TEST_F(PathsFiles, CopyReplacesAndHonoursFailIfExists) {
  game.write("target.bin", {1, 2, 3});
  EXPECT_FALSE(plat::file_copy(".\\vgk\\font16.vgk", "target.bin", true));
  EXPECT_EQ(game.read("target.bin"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(plat::file_copy(".\\vgk\\font16.vgk", "target.bin", false));
  EXPECT_EQ(game.read("target.bin"), counting_bytes(100));
  EXPECT_FALSE(plat::file_copy("missing.bin", "target.bin", false));
  EXPECT_EQ(game.read("target.bin"), counting_bytes(100));
}

TEST_F(PathsFiles, ClearReadOnlyMakesTheFileWritable) {
  ::chmod((game / "vgk/font16.vgk").c_str(), 0444);
  EXPECT_TRUE(plat::clear_read_only(".\\vgk\\FONT16.vgk"));
  struct stat st;
  ASSERT_EQ(::stat((game / "vgk/font16.vgk").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  EXPECT_FALSE(plat::clear_read_only("missing"));
  EXPECT_TRUE(plat::create_folder(".\\saves"));
  EXPECT_TRUE(plat::file_exists("SAVES"));
  EXPECT_TRUE(plat::file_delete(".\\vgk\\font16.vgk"));
  EXPECT_FALSE(plat::file_exists(".\\vgk\\font16.vgk"));
}

}  // namespace
