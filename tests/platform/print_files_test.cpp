// The files of printing: a kept page appears under its name whole or not at
// all, with nothing beside it; the temporary page of a run that was killed
// before it removed its own goes at the next print.
#include <gtest/gtest.h>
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

TEST(PrintFiles, TheTemporaryPageOfAGoneRunIsRemovedAtTheNextPrint) {
  TempFolder temp;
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
  ::unsetenv("TMPDIR");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.rfind(temp / ("ksn-print-" + std::to_string(::getpid()) + "-"), 0), 0u) << page;
  EXPECT_FALSE(std::filesystem::exists(temp / orphan));
  EXPECT_TRUE(std::filesystem::exists(temp / living));
  EXPECT_TRUE(std::filesystem::exists(temp / ("other-" + std::to_string(gone) + "-x.png")));
}

}  // namespace
