// Shared set-up of the start-up tests: a fresh headless layer, a game folder
// written by the generator and a registry file of the test's own.
#pragma once
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/floating_windows.h"
#include "app/interface_images.h"
#include "gfx/bitmap_copy_slots.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "temp_folder.h"

extern char** environ;

// The build folder the harness names; the programs live there. Without the
// variable, the build folder is two levels above this test program.
inline std::string test_bin() {
  const char* bin = std::getenv("KSN_TEST_BIN");
  if (bin != nullptr && bin[0] != 0) return bin;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().parent_path().parent_path().string();
}

// Starts a program with arguments and extra environment (over the caller's)
// in a folder, its error output into error_file when one is named; its
// process id, or -1 when it could not start.
inline pid_t spawn_program(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& extra_env, const std::string& folder = "",
                           const std::string& error_file = "") {
  std::vector<std::string> argv_s{program};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The extra variables take the place of the caller's of the same name.
  auto name_of = [](const std::string& e) { return e.substr(0, e.find('=')); };
  std::vector<std::string> env_s;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& x : extra_env) replaced = replaced || name_of(x) == name_of(entry);
    if (!replaced) env_s.push_back(entry);
  }
  env_s.insert(env_s.end(), extra_env.begin(), extra_env.end());
  std::vector<char*> envp;
  for (auto& e : env_s) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  if (!error_file.empty())
    posix_spawn_file_actions_addopen(&actions, 2, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc != 0 ? -1 : pid;
}

// Waits for a started program; its exit status, or -1 when it did not exit
// normally. A program that never ends (a script gone astray) is killed after
// a minute (or the time given) so the suite cannot hang.
inline int wait_program(pid_t pid, int limit_ms = 60000) {
  if (pid < 0) return -1;
  int status = 0;
  for (int waited_ms = 0;; waited_ms += 10) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return -1;
    if (waited_ms >= limit_ms) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    usleep(10000);
  }
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs a program with arguments and extra environment; the exit status, or
// -1 when it could not run or did not exit normally.
inline int run_program(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& extra_env, const std::string& folder = "") {
  return wait_program(spawn_program(program, args, extra_env, folder));
}

// The environment of a scripted headless run whose files live in `scratch`:
// its script, registry, box log and unit dump there, and no sound device.
inline std::vector<std::string> headless_run_env(const TempFolder& scratch) {
  return {
      "KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"), "KSN_REGISTRY=" + (scratch / "registry.txt"),
      "KSN_AUDIO=none",       "KSN_BOX_LOG=" + (scratch / "boxes.txt"), "KSN_UNIT_DUMP=" + (scratch / "units.bin")};
}

// Writes a synthetic game folder with the generator.
inline bool generate_game_folder(const std::string& dir) {
  return run_program(test_bin() + "/tools/ksn-gen", {dir}, {}) == 0;
}

// The program's button sheet: its file, read whole into the front of the
// buffer both programs share.
inline void expect_standard_button_sheet(const char* file, std::uint32_t bytes) {
  interface_image list[48];
  ASSERT_GT(interface_image_list(list, 48), 1);
  EXPECT_STREQ(list[1].name, file);
  EXPECT_EQ(list[1].buffer, reinterpret_cast<std::uint8_t*>(standard_button_sheet.data()));
  EXPECT_EQ(list[1].bytes, bytes);
  EXPECT_EQ(standard_button_bytes(), bytes);
}

inline plat::PlatformConfig headless_config(int w = 1024, int h = 768,
                                            plat::DisplayKind display = plat::DisplayKind::high_colour) {
  plat::PlatformConfig cfg;
  cfg.backend = plat::Backend::headless;
  cfg.display = display;
  cfg.desktop_width = w;
  cfg.desktop_height = h;
  return cfg;
}

// A fresh layer for a program started in the test's process. The reset
// frees every object of the layer, so the game's tables that name objects
// an earlier test made (the floating windows, the bitmap copies) are emptied
// with it: the game would otherwise take their slots for used, or draw from
// freed sections.
inline void fresh_headless_layer(const plat::PlatformConfig& cfg) {
  plat::headless_reset(cfg);
  floating_windows = {};
  for (int i = 0; i < bitmap_copy_slots; ++i) *bitmap_copy_at(i) = bitmap_copy_slot{};
}
