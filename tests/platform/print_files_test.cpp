// The files of printing: a kept page appears under its name whole or not at
// all, with nothing beside it; the temporary page of a run that was killed
// before it removed its own goes at the next print.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/print_queue.h"
#include "temp_folder.h"

namespace {

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PrintFiles, AKeptPageIsTheWholeCopyWithNothingBesideIt) {
  TempFolder source, kept;
  const std::vector<std::uint8_t> page = counting_bytes(3 << 20);
  source.write("page.png", page);
  plat::LocalTime when;
  when.year = 2024;
  when.month = 3;
  when.day = 9;
  when.hour = 7;
  when.minute = 5;
  when.second = 4;
  const std::string first = plat::keep_file_copy(source / "page.png", kept / "prints", "impression", ".png", when);
  const std::string second = plat::keep_file_copy(source / "page.png", kept / "prints", "impression", ".png", when);
  EXPECT_EQ(first, kept / "prints/impression-20240309-070504.png");
  EXPECT_EQ(second, kept / "prints/impression-20240309-070504-2.png");
  EXPECT_EQ(kept.read("prints/impression-20240309-070504-2.png"), page);
  EXPECT_EQ(names_in(kept / "prints"),
            (std::vector<std::string>{"impression-20240309-070504-2.png", "impression-20240309-070504.png"}));
}

// A copy killed half-way: the page comes from a pipe that gives half of it
// and then nothing, so the copying process is surely inside its copy when
// it is killed. No page may stand under a kept name.
TEST(PrintFiles, ACopyKilledHalfWayLeavesNoPage) {
  TempFolder source, kept;
  const std::string pipe = source / "page.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directories(kept / "prints");
  const pid_t copier = ::fork();
  if (copier == 0) {
    plat::LocalTime when;
    when.year = 2024;
    plat::keep_file_copy(pipe, kept / "prints", "impression", ".png", when);
    ::_exit(0);
  }
  ASSERT_GT(copier, 0);
  const int to = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(to, 0);
  const std::vector<std::uint8_t> half = counting_bytes(1 << 20);
  for (std::size_t done = 0; done < half.size();) {
    const ssize_t n = ::write(to, half.data() + done, half.size() - done);
    ASSERT_GT(n, 0);
    done += std::size_t(n);
  }
  // The copier has taken all of it from the pipe.
  int unread = 1;
  for (int tries = 0; unread > 0 && tries < 20000; ++tries) {
    ASSERT_EQ(::ioctl(to, FIONREAD, &unread), 0);
    if (unread > 0) ::usleep(500);
  }
  ASSERT_EQ(unread, 0);
  ::kill(copier, SIGKILL);
  ::waitpid(copier, nullptr, 0);
  ::close(to);
  for (const std::string& name : names_in(kept / "prints")) EXPECT_NE(name.rfind("impression", 0), 0u) << name;
}

TEST(PrintFiles, TheTemporaryPageOfAGoneRunIsRemovedAtTheNextPrint) {
  TempFolder temp;
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string tmpdir_before = tmpdir != nullptr ? tmpdir : "";
  ::setenv("TMPDIR", temp.path().c_str(), 1);
  // A process that has ended (reaped: its number names nobody now).
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string orphan = "ksn-print-" + std::to_string(gone) + "-abcdef.png";
  const std::string living = "ksn-print-" + std::to_string(::getpid()) + "-ghijkl.png";
  temp.write(orphan, {1});
  temp.write(living, {2});
  temp.write("other-" + std::to_string(gone) + "-x.png", {3});
  const std::string page = plat::make_temp_file("ksn-print-", ".png");
  if (tmpdir != nullptr) ::setenv("TMPDIR", tmpdir_before.c_str(), 1);
  else ::unsetenv("TMPDIR");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.rfind(temp / ("ksn-print-" + std::to_string(::getpid()) + "-"), 0), 0u) << page;
  EXPECT_FALSE(std::filesystem::exists(temp / orphan));
  EXPECT_TRUE(std::filesystem::exists(temp / living));
  EXPECT_TRUE(std::filesystem::exists(temp / ("other-" + std::to_string(gone) + "-x.png")));
}

}  // namespace
