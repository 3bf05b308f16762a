// The files kept in memory answer every call as the disk does: one script of
// calls runs on a folder on the disk and on the same folder in memory, and
// both give the same results; the disk is left alone meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/faults.h"
#include "platform/files.h"
#include "platform/memory_files.h"
#include "temp_folder.h"

namespace {

using plat::Disposition;

std::string read_all(const std::string& name) {
  plat::Hfile f = plat::file_open(name, plat::ACCESS_READ, Disposition::open_existing);
  if (!f) return "<none>";
  std::string out(std::size_t(std::max<std::int64_t>(plat::file_size(f), 0)), '\0');
  std::uint32_t done = 0;
  const bool ok = plat::file_read(f, out.data(), std::uint32_t(out.size()), &done);
  plat::file_close(f);
  return ok ? out.substr(0, done) : "<error>";
}

bool write_all(const std::string& name, const std::string& text, Disposition how = Disposition::create_always) {
  plat::Hfile f = plat::file_open(name, plat::ACCESS_WRITE, how);
  if (!f) return false;
  std::uint32_t done = 0;
  const bool ok = plat::file_write(f, text.data(), std::uint32_t(text.size()), &done) && done == text.size();
  return plat::file_close(f) && ok;
}

std::string b(bool v) { return v ? "1" : "0"; }

// The parts joined in order. The calls of a braced list run from left to
// right; those of a chain of + may run in any order (the optimised build
// ran a "cd .." before the "cd Saves" written left of it, and the script
// went on in the folder above its own).
std::string seq(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += p;
  return out;
}

// Each step says what it saw; the log of a run is compared with the other's.
struct Step {
  const char* what;
  std::function<std::string()> run;
};

const std::vector<Step>& script() {
  static const std::vector<Step> steps = {
      {"names fold case and trailing dots",
       [] {
         return seq({read_all(".\\VGK\\Font16.vgk."), read_all("vgk\\FONT16.VGK")});
       }},
      {"missing file",
       [] {
         return seq({read_all("vgk\\missing.vgk"), b(plat::file_exists("nowhere\\x")),
                     b(plat::file_open("missing", plat::ACCESS_WRITE, Disposition::truncate_existing) != nullptr)});
       }},
      {"dispositions",
       [] {
         std::string r = b(write_all("new.dat", "abcdef", Disposition::create_new));
         r += b(write_all("new.dat", "x", Disposition::create_new));
         r += seq({b(write_all("NEW.DAT", "AB", Disposition::open_always)), read_all("new.dat")});
         r += seq({b(write_all("new.dat", "z", Disposition::truncate_existing)), read_all("new.dat")});
         return r;
       }},
      {"read and write only handles",
       [] {
         char c = 0;
         std::uint32_t done = 0;
         plat::Hfile w = plat::file_open("new.dat", plat::ACCESS_WRITE, Disposition::open_existing);
         plat::Hfile r = plat::file_open("new.dat", plat::ACCESS_READ, Disposition::open_existing);
         std::string out = seq({b(plat::file_read(w, &c, 1, &done)), b(plat::file_write(r, "q", 1, &done))});
         plat::file_close(w);
         plat::file_close(r);
         return out + b(plat::file_close(r));
       }},
      {"seeks and a write past the end",
       [] {
         plat::Hfile f = plat::file_open("gap.bin", plat::ACCESS_READWRITE, Disposition::create_always);
         std::uint32_t done = 0;
         std::string r = std::to_string(plat::file_seek(f, -1, plat::SEEK_FROM_START));
         r += "," + std::to_string(plat::file_seek(f, 3, plat::SEEK_FROM_CURRENT));
         plat::file_write(f, "xy", 2, &done);
         r += "," + std::to_string(plat::file_size(f)) + "," +
              std::to_string(plat::file_seek(f, -4, plat::SEEK_FROM_END));
         char buf[8] = {};
         plat::file_read(f, buf, 8, &done);
         r += "," + std::to_string(done) + std::string(buf, done);
         plat::file_close(f);
         return r;
       }},
      {"short calls",
       [] {
         int h = plat::short_create("short.bin");
         std::string r = seq(
             {std::to_string(plat::short_write(h, "0123456789", 10)), std::to_string(plat::short_close(h))});
         r += std::to_string(plat::short_close(h));
         h = plat::short_open("SHORT.BIN", plat::SHORT_READ);
         r += std::to_string(plat::short_seek(h, 4, plat::SEEK_FROM_START));
         char buf[16] = {};
         r += std::to_string(plat::short_read(h, buf, 16));
         r += buf;
         plat::short_close(h);
         return r + std::to_string(plat::short_open("missing.bin", plat::SHORT_READ));
       }},
      {"links share the content until one name is written anew",
       [] {
         write_all("a.dat", "first");
         std::string r = seq({b(plat::file_link("a.dat", "b.dat")), b(plat::file_link("a.dat", "b.dat"))});
         write_all("a.dat", "second", Disposition::open_always);  // the same file under both names
         r += read_all("b.dat");
         r += seq({b(plat::file_delete("a.dat")), read_all("b.dat"), b(plat::file_delete("a.dat"))});
         return r;
       }},
      {"renames replace the target or refuse",
       [] {
         write_all("from.dat", "new");
         write_all("to.dat", "old");
         std::string r = seq(
             {b(plat::file_rename_over("from.dat", "TO.DAT")), read_all("to.dat"), read_all("from.dat")});
         r += b(plat::file_rename_over("from.dat", "to.dat"));                        // gone
         r += b(plat::file_rename_over("to.dat", "nowhere\\to.dat"));                 // no such folder
         r += seq({b(plat::file_rename_over("to.dat", "vgk")), read_all("to.dat")});  // a folder
         return r;
       }},
      {"an open file outlives its name",
       [] {
         write_all("kept.dat", "kept");
         plat::Hfile f = plat::file_open("kept.dat", plat::ACCESS_READ, Disposition::open_existing);
         plat::file_delete("kept.dat");
         char buf[8] = {};
         std::uint32_t done = 0;
         plat::file_read(f, buf, 8, &done);
         plat::file_close(f);
         return seq({std::string(buf, done), b(plat::file_exists("kept.dat"))});
       }},
      {"folders",
       [] {
         std::string r = seq({b(plat::create_folder("saves")), b(plat::create_folder("SAVES")),
                              b(plat::create_folder("no\\such")), b(plat::file_exists("Saves"))});
         r += seq({b(write_all("saves\\Game1.sav", "g")), read_all("SAVES\\game1.SAV")});
         r += b(plat::file_open("vgk", plat::ACCESS_READ, Disposition::open_existing) != nullptr);
         r += seq({b(write_all("vgk", "x")), b(plat::file_delete("vgk"))});
         r += seq({b(plat::set_current_folder("Saves")), read_all("game1.sav"), b(plat::set_current_folder("..")),
                   b(plat::set_current_folder("new.dat"))});
         return r;
       }},
      {"copies",
       [] {
         std::string r = seq({b(plat::file_copy("vgk\\font16.vgk", "new.dat", true)), read_all("new.dat")});
         r += seq({b(plat::file_copy("vgk\\font16.vgk", "new.dat", false)), read_all("new.dat")});
         r += seq({b(plat::file_copy("missing", "other.dat", false)), b(plat::file_exists("other.dat"))});
         return r + seq({b(plat::clear_read_only("new.dat")), b(plat::clear_read_only("missing"))});
       }},
      {"large files written again, smaller, with gaps, and a file open meanwhile",
       [] {
         // Large contents let go of are written again: no byte of an
         // earlier file shows through a gap or past a smaller file's end.
         write_all("big1.dat", std::string(300000, 'a'));
         write_all("big2.dat", std::string(200000, 'b'));
         plat::Hfile kept = plat::file_open("big2.dat", plat::ACCESS_READ, Disposition::open_existing);
         plat::file_delete("big1.dat");
         plat::file_delete("big2.dat");
         plat::Hfile f = plat::file_open("gap2.dat", plat::ACCESS_READWRITE, Disposition::create_always);
         std::uint32_t done = 0;
         plat::file_write(f, "head", 4, &done);
         plat::file_seek(f, 150000, plat::SEEK_FROM_START);
         plat::file_write(f, "z", 1, &done);
         plat::file_close(f);
         write_all("big3.dat", std::string(100000, 'c'));
         write_all("big3.dat", std::string(70000, 'd'));
         const std::string gap = read_all("gap2.dat"), big = read_all("big3.dat");
         char first = 0;
         plat::file_read(kept, &first, 1, &done);
         plat::file_close(kept);
         return std::to_string(gap.size()) + gap.substr(0, 4) +
                std::to_string(std::count(gap.begin(), gap.end(), '\0')) + std::to_string(big.size()) +
                std::to_string(std::count(big.begin(), big.end(), 'd')) + first;
       }},
      {"names let go of and taken again",
       [] {
         // Nothing of a deleted name or its content shows through a name made after it.
         std::string r;
         for (const char* n : {"t1.dat", "t2.dat", "t3.dat"}) r += b(write_all(n, std::string("old ") + n));
         for (const char* n : {"t1.dat", "t2.dat", "t3.dat"}) r += b(plat::file_delete(n));
         r += seq(
             {b(write_all("T4.DAT", "new")), read_all("t4.dat"), read_all("T1.dat"), b(plat::file_exists("t2.DAT"))});
         r += seq({b(plat::file_link("t4.dat", "t3.dat")), read_all("t3.dat")});
         r += seq({b(plat::file_rename_over("t3.dat", "t1.dat")), read_all("T1.DAT"), b(plat::file_exists("t3.dat"))});
         r += seq({b(write_all("t5.dat", "")), read_all("t5.dat"), "|"});
         return r;
       }},
      {"faults keep failing the calls",
       [] {
         plat::fault_set(plat::Fault::file_write);
         std::string r = seq({b(write_all("fault.dat", "x")), read_all("fault.dat")});
         plat::fault_set(plat::Fault::file_rename);
         r += seq({b(plat::file_rename_over("fault.dat", "moved.dat")), b(plat::file_exists("moved.dat"))});
         plat::fault_set(plat::Fault::file_flush);
         plat::Hfile f = plat::file_open("fault.dat", plat::ACCESS_WRITE, Disposition::open_existing);
         r += seq({b(plat::file_flush(f)), b(plat::file_flush(f))});
         plat::file_close(f);
         plat::fault_set(plat::Fault::file_close);
         r += std::to_string(plat::short_close(plat::short_open("fault.dat", plat::SHORT_READ)));
         plat::fault_clear_all();
         return r;
       }},
  };
  return steps;
}

std::vector<std::string> run_script(const TempFolder& game, bool in_memory) {
  game.write("vgk/font16.vgk", {'f', 'o', 'n', 't'});
  if (in_memory) plat::use_memory_files(game.path());
  EXPECT_TRUE(plat::set_current_folder(game.path()));
  std::vector<std::string> log;
  for (const Step& s : script()) {
    log.push_back(std::string(s.what) + ": " + s.run());
    // Every step ends in the game folder; one that left it is said, and the
    // steps after it go on in the game folder, never in the one above.
    if (plat::current_folder() != game.path()) {
      ADD_FAILURE() << s.what << " left the game folder for " << plat::current_folder();
      plat::set_current_folder(game.path());
    }
  }
  plat::fault_clear_all();
  plat::use_disk_files();
  return log;
}

TEST(MemoryFiles, AnswerEveryCallAsTheDiskDoes) {
  TempFolder disk, memory;
  const std::vector<std::string> on_disk = run_script(disk, false);
  const std::vector<std::string> in_memory = run_script(memory, true);
  ASSERT_EQ(on_disk.size(), in_memory.size());
  for (std::size_t i = 0; i < on_disk.size(); ++i) EXPECT_EQ(in_memory[i], on_disk[i]);
  // What the script did in memory never reached the disk.
  EXPECT_TRUE(disk.read("new.dat").size() > 0);
  EXPECT_TRUE(memory.read("new.dat").empty());
  EXPECT_EQ(memory.read("vgk/font16.vgk"), (std::vector<std::uint8_t>{'f', 'o', 'n', 't'}));
}

// On the disk the folder's order decides between names equal but for case;
// in memory the first in byte order is taken, files and folders alike,
// and the next one once it is gone.
TEST(MemoryFiles, NamesEqualButForCaseGoToTheFirstInByteOrder) {
  TempFolder game;
  game.write("b.dat", {'b'});
  game.write("B.dat", {'B'});
  game.write("sub/x", {'x'});
  game.write("SUB", {'f'});
  plat::use_memory_files(game.path());
  ASSERT_TRUE(plat::set_current_folder(game.path()));
  EXPECT_EQ(read_all("b.DAT"), "B");
  EXPECT_EQ(plat::resolve_path("Sub\\X"), game / "SUB/X");
  EXPECT_TRUE(plat::file_delete("B.dat"));
  EXPECT_TRUE(plat::file_delete("SUB"));
  EXPECT_EQ(read_all("b.DAT"), "b");
  EXPECT_EQ(plat::resolve_path("Sub\\X"), game / "sub/x");
  EXPECT_EQ(read_all("Sub\\X"), "x");
  plat::use_disk_files();
}

TEST(MemoryFiles, StartAsACopyOfTheFolderAndEndWithIt) {
  TempFolder game;
  game.write("man_data/Man0.dat", {1, 2, 3});
  plat::use_memory_files(game.path() + "/");
  ASSERT_TRUE(plat::set_current_folder(game.path()));
  EXPECT_EQ(read_all("MAN_DATA\\man0.dat"), std::string("\x01\x02\x03"));
  game.write("late.dat", {9});  // written on the disk after the copy: not seen
  EXPECT_FALSE(plat::file_exists("late.dat"));
  EXPECT_FALSE(plat::file_exists("/etc/passwd"));  // nothing outside it either
  // A far seek does not make the store take all memory.
  plat::Hfile f = plat::file_open("big.dat", plat::ACCESS_WRITE, Disposition::create_always);
  std::uint32_t done = 0;
  EXPECT_EQ(plat::file_seek(f, std::int64_t(1) << 40, plat::SEEK_FROM_START), std::int64_t(1) << 40);
  EXPECT_FALSE(plat::file_write(f, "x", 1, &done));
  EXPECT_EQ(plat::file_size(f), 0);
  plat::file_close(f);
  plat::use_disk_files();
  EXPECT_TRUE(plat::file_exists("late.dat"));
  EXPECT_FALSE(plat::file_exists("big.dat"));
}

}  // namespace
