// Game paths to host paths. The game names its files the Windows way; the
// host file system is case-sensitive and knows no drive letters, so every
// name is taken apart into components and matched against what exists.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/memory_files.h"
#include "platform/no_coverage.h"

namespace plat {
namespace {

std::mutex g_path_lock;  // the sound thread reads files too
bool g_paths_ready = false;
std::string g_current;       // absolute host path, no trailing "/" (except "/")
std::string g_install_root;  // host path of "X:\KSN", empty: none

void ensure_ready() {
  if (g_paths_ready) return;
  g_paths_ready = true;
  std::vector<char> buf(4096);
  if (::getcwd(buf.data(), buf.size()) != nullptr) g_current = buf.data();
  if (g_current.empty()) g_current = "/";
  if (const char* inst = std::getenv("KSN_INSTALL")) g_install_root = inst;
}

char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// (Compared against every entry of a folder: the fuzz build does not trace it.)
KSN_NO_COVERAGE bool same_name(std::string_view a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == 0 || fold(a[i]) != fold(b[i])) return false;
  }
  return b[i] == 0;
}

// Whether p names something. A name the system refuses for another reason
// than its absence (a link that loops, a folder that cannot be searched)
// counts as there: it is not looked up under other cases, and the call
// made with it fails and says why.
bool exists(const std::string& p) {
  if (mem::on()) return mem::is_file(p) || mem::is_folder(p);
  struct stat st;
  if (::stat(p.c_str(), &st) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

// Whether the first n bytes of p name something.
bool prefix_exists(const std::string& p, std::size_t n) {
  const std::string_view prefix(p.data(), n);
  if (mem::on()) return mem::is_file(prefix) || mem::is_folder(prefix);
  return exists(std::string(prefix));
}

KSN_NO_COVERAGE_HELPER bool is_separator(char c) { return c == '/' || c == '\\'; }

// Appends a component to a host path.
KSN_NO_COVERAGE_HELPER void append_component(std::string& path, std::string_view name) {
  if (!path.empty() && path.back() != '/') path += '/';
  path.append(name);
}

// Whether c is "." (n 1) or ".." (n 2).
KSN_NO_COVERAGE_HELPER bool is_dots(std::string_view c, std::size_t n) {
  return c.size() == n && c[0] == '.' && (n == 1 || c[1] == '.');
}

// The component as the Windows file system sees it: trailing dots and
// blanks do not count.
KSN_NO_COVERAGE std::string_view trim_component(std::string_view c) {
  if (is_dots(c, 1) || is_dots(c, 2)) return c;
  std::size_t n = c.size();
  while (n > 0 && (c[n - 1] == '.' || c[n - 1] == ' ')) --n;
  // Made directly: n lies within c (substr's own check was traced).
  return std::string_view(c.data(), n);
}

// The first separator of p at or after from; p's size when none. (A step
// for each character of every path a file call names: the fuzz build does
// not trace it, as the library's own searches are not.)
KSN_NO_COVERAGE std::size_t separator_from(std::string_view p, std::size_t from) {
  while (from < p.size() && !is_separator(p[from])) ++from;
  return from;
}

// Calls f with each component of p, trimmed (an empty one between two
// separators and at either end included). Views, not copies: a path is
// resolved for every file call, and a load makes hundreds of them.
template <class F>
void each_component(std::string_view p, F f) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = separator_from(p, start);
    // A view made directly: end lies within p, and substr's own check would
    // be traced for every component.
    f(trim_component(std::string_view(p.data() + start, end - start)));
    if (end == p.size()) return;
    start = end + 1;
  }
}

// Joins the components of rest onto path as they stand, "." left out;
// false at the first "..". folder_end: where the last one joined begins
// (before its separator), last: that component, named: how many joined.
// Each file call's name goes through it: the fuzz build does not trace it.
KSN_NO_COVERAGE bool join_plain(std::string_view rest, std::string& path, std::size_t& folder_end,
                                std::string_view& last, std::size_t& named) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = separator_from(rest, start);
    const std::string_view c = trim_component(std::string_view(rest.data() + start, end - start));
    if (is_dots(c, 2)) return false;
    if (!c.empty() && !is_dots(c, 1)) {
      folder_end = path.size();
      append_component(path, c);
      last = c;
      ++named;
    }
    if (end == rest.size()) return true;
    start = end + 1;
  }
}

// The name of an entry of folder that equals name but for case; empty when none.
std::string folded_entry(std::string_view folder, std::string_view name) {
  if (mem::on()) return mem::find_folded(folder, name);
  const std::string host(folder);
  DIR* d = ::opendir(host.empty() ? "." : host.c_str());
  if (d == nullptr) return std::string();
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (same_name(name, e->d_name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// Appends one component to path, taking an existing entry whose name
// differs only in case when the exact name is missing; once a component
// is missing, later ones cannot exist either (*matched turns false).
void step(std::string& path, std::string_view name, bool* matched) {
  const std::size_t folder_end = path.size();
  append_component(path, name);
  if (!*matched || exists(path)) return;
  const std::string found = folded_entry(std::string_view(path.data(), folder_end), name);
  if (found.empty()) {
    *matched = false;
    return;
  }
  path.resize(folder_end);
  append_component(path, found);
}

// The host path of a game path into path (its storage kept); empty when
// the name has no place on this host.
void resolve_locked(const std::string& game_path, std::string& path) {
  const std::string_view p = game_path;
  std::string_view base, rest;
  const bool drive = p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
  if (drive) {
    // The first named component after "X:" must be KSN: only the install
    // folder has a place on this host.
    std::size_t i = 2;
    while (i < p.size() && is_separator(p[i])) ++i;
    const std::size_t end = separator_from(p, i);
    if (g_install_root.empty() || i >= p.size() || !same_name(trim_component(p.substr(i, end - i)), "ksn")) {
      path.clear();
      return;
    }
    base = g_install_root;
    rest = p.substr(end);
  } else if (!p.empty() && is_separator(p[0])) {
    base = "/";
    rest = p.substr(1);
  } else {
    base = g_current;
    rest = p;
  }
  path.reserve(base.size() + rest.size() + 1);
  path.assign(base);
  // Most names are spelt as they stand on the disk: one look at the whole
  // path, or at the folder of a file not made yet, spares a look at each
  // component (and a walk through the folder for a missing one).
  std::size_t named = 0, folder_end = 0;
  std::string_view last;
  const bool plain = join_plain(rest, path, folder_end, last, named);
  if (plain && named > 0) {
    if (exists(path)) return;
    if (named == 1 || prefix_exists(path, folder_end)) {
      const std::string found = folded_entry(std::string_view(path.data(), folder_end), last);
      if (!found.empty()) {
        path.resize(folder_end);
        append_component(path, found);
      }
      return;
    }
  }
  path.assign(base);
  bool matched = true;
  each_component(rest, [&](std::string_view c) {
    if (c.empty() || c == ".") return;
    if (c == "..") {
      const std::size_t slash = path.find_last_of('/');
      if (slash == std::string::npos || slash == 0) {
        path = "/";
      } else {
        path.resize(slash);
      }
      return;
    }
    step(path, c, &matched);
  });
}

}  // namespace

std::string resolve_path(const std::string& game_path) {
  std::string host;
  resolve_path_into(game_path, host);
  return host;
}

void resolve_path_into(const std::string& game_path, std::string& host) {
  std::lock_guard<std::mutex> lock(g_path_lock);
  ensure_ready();
  resolve_locked(game_path, host);
}

std::string shown_path(const std::string& game_path) {
  std::string shown = resolve_path(game_path);
  if (shown.empty()) {
    shown = game_path;
    for (char& c : shown)
      if (c == '\\') c = '/';
  }
  return shown;
}

bool set_current_folder(const std::string& game_path) {
  std::lock_guard<std::mutex> lock(g_path_lock);
  ensure_ready();
  std::string host;
  resolve_locked(game_path, host);
  struct stat st;
  const bool folder = mem::on() ? mem::is_folder(host) : ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  if (host.empty() || !folder) return false;
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  g_current = host;
  return true;
}

std::string current_folder() {
  std::lock_guard<std::mutex> lock(g_path_lock);
  ensure_ready();
  return g_current;
}

void set_install_root(const std::string& host_path) {
  std::lock_guard<std::mutex> lock(g_path_lock);
  ensure_ready();
  g_install_root = host_path;
}

}  // namespace plat
