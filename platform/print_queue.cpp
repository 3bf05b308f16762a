#include "platform/print_queue.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/files_internal.h"

extern char** environ;

namespace plat {

namespace {

// Makes every missing folder of a host path; false after noting why not.
bool make_folders(const std::string& path) {
  if (path.empty()) return note_file_failure(ENOENT);
  std::string at;
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    at = path.substr(0, end);
    if (!at.empty()) {
      struct stat st {};
      if (::stat(at.c_str(), &st) != 0) {
        if (::mkdir(at.c_str(), 0755) != 0 && errno != EEXIST) return note_file_failure(errno);
      } else if (!S_ISDIR(st.st_mode)) {
        return note_file_failure(ENOTDIR);
      }
    }
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return true;
}

// False after noting why.
bool copy_into(int from_fd, int to_fd) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(from_fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return note_file_failure(errno);
    }
    if (!write_host_bytes(to_fd, buffer, std::size_t(n))) return false;
  }
}

std::int64_t steady_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

namespace {

// Temporary pages of runs that were killed before they removed theirs: the
// files prefix + PID + "-..." + suffix of the folder, owned by this user,
// whose process is gone.
void remove_orphaned_pages(const std::string& dir, const std::string& prefix, const std::string& suffix) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        !name.ends_with(suffix))
      continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (pid <= 0 || end == nullptr || *end != '-') continue;
    const std::string path = dir + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) ::unlink(path.c_str());
  }
  ::closedir(d);
}

// Writes the whole of from_fd's file into a new file of folder and gives it
// the first free name made by name_for(1), name_for(2), ...: the file
// appears under its name whole or not at all. Without a name of its own
// meanwhile where the system allows it (a kill leaves nothing), else under
// a hidden name removed at the end. The name given, or "" on failure (its
// reason noted).
template <class NameFor>
std::string place_new_file(int from_fd, const std::string& folder, NameFor name_for) {
  int to = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  std::string hidden;
  if (to < 0) {
    std::string pattern = folder + "/.ksn-page-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    to = ::mkstemp(buf.data());
    if (to < 0) {
      note_file_failure(errno);
      return {};
    }
    hidden = buf.data();
    ::fchmod(to, 0644);
  }
  ::lseek(from_fd, 0, SEEK_SET);
  bool ok = copy_into(from_fd, to) && (::fsync(to) == 0 || note_file_failure(errno));
  std::string placed;
  const std::string self = "/proc/self/fd/" + std::to_string(to);
  for (int n = 1; ok && n <= 1000 && placed.empty(); ++n) {
    const std::string name = name_for(n);
    const int r = hidden.empty() ? ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW)
                                 : ::link(hidden.c_str(), name.c_str());
    if (r == 0) {
      placed = name;
    } else if (errno != EEXIST) {
      ok = note_file_failure(errno);
    }
  }
  if (::close(to) != 0 && !placed.empty()) {
    note_file_failure(errno);
    ::unlink(placed.c_str());
    placed.clear();
  }
  if (!hidden.empty()) ::unlink(hidden.c_str());
  return placed;
}

}  // namespace

std::string temp_folder() {
  const char* dir = std::getenv("TMPDIR");
  return dir != nullptr && dir[0] != 0 ? dir : "/tmp";
}

std::string make_temp_file(const std::string& prefix, const std::string& suffix) {
  const std::string folder = temp_folder();
  remove_orphaned_pages(folder, prefix, suffix);
  // The process's number in the name tells a later run whose file it was.
  std::string path = folder + "/" + prefix + std::to_string(::getpid()) + "-XXXXXX" + suffix;
  std::vector<char> name(path.begin(), path.end());
  name.push_back(0);
  const int fd = ::mkstemps(name.data(), int(suffix.size()));
  if (fd < 0) {
    note_file_failure(errno);
    return {};
  }
  ::close(fd);
  return std::string(name.data());
}

print_status start_print_job(const std::string& file, const std::string& title, int scaling, int timeout_ms,
                             print_job* job) {
  *job = print_job{};
  const std::string scale = "scaling=" + std::to_string(scaling);
  std::vector<std::string> args = {"lp", "-t", title, "-o", "position=top-left", "-o", scale, "--", file};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Nothing to read from the game; lp's request line goes nowhere.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return print_status::missing;
  job->pid = pid;
  job->deadline_ms = steady_ms() + std::max(timeout_ms, 0);
  return print_status::pending;
}

print_status poll_print_job(print_job* job) {
  if (job->pid <= 0) return print_status::refused;
  int status = 0;
  pid_t done = 0;
  do {
    done = ::waitpid(pid_t(job->pid), &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return steady_ms() >= job->deadline_ms ? end_print_job(job) : print_status::pending;
  job->pid = 0;
  if (done < 0) return print_status::refused;
  // An exec that failed inside the child exits 127: lp was not there.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return print_status::missing;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? print_status::queued : print_status::refused;
}

print_status end_print_job(print_job* job) {
  if (job->pid <= 0) return print_status::refused;
  ::kill(pid_t(job->pid), SIGKILL);
  int status = 0;
  while (::waitpid(pid_t(job->pid), &status, 0) < 0 && errno == EINTR) {
  }
  job->pid = 0;
  return print_status::timed_out;
}

std::string keep_file_copy(const std::string& file, const std::string& folder, const std::string& stem,
                           const std::string& suffix, const LocalTime& when) {
  if (!make_folders(folder)) return {};
  const int from = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) {
    note_file_failure(errno);
    return {};
  }
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "-%04u%02u%02u-%02u%02u%02u", unsigned(when.year % 10000),
                unsigned(when.month % 100), unsigned(when.day % 100), unsigned(when.hour % 100),
                unsigned(when.minute % 100), unsigned(when.second % 100));
  const std::string kept = place_new_file(from, folder, [&](int n) {
    char count[16] = "";
    if (n > 1) std::snprintf(count, sizeof count, "-%d", n);
    return folder + "/" + stem + stamp + count + suffix;
  });
  ::close(from);
  return kept;
}

}  // namespace plat
