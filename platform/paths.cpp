// Game paths to host paths. The game names its files the Windows way; the
// host file system is case-sensitive and knows no drive letters, so every
// name is taken apart into components and matched against what exists.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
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
KSN_NO_COVERAGE bool same_name(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == 0 || fold(a[i]) != fold(b[i])) return false;
  }
  return b[i] == 0;
}

bool exists(const std::string& p) {
  if (mem::on()) return mem::is_file(p) || mem::is_folder(p);
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

std::string join(const std::string& base, const std::string& name) {
  if (base.empty() || base.back() == '/') return base + name;
  return base + "/" + name;
}

// The component as the Windows file system sees it: trailing dots and
// blanks do not count.
std::string trim_component(const std::string& c) {
  if (c == "." || c == "..") return c;
  std::size_t n = c.size();
  while (n > 0 && (c[n - 1] == '.' || c[n - 1] == ' ')) --n;
  return c.substr(0, n);
}

std::vector<std::string> split_components(const std::string& p) {
  std::vector<std::string> out;
  std::string cur;
  for (char ch : p) {
    if (ch == '/') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(ch);
    }
  }
  out.push_back(cur);
  return out;
}

// Appends one component to base, taking an existing entry whose name
// differs only in case when the exact name is missing.
std::string step(const std::string& base, const std::string& name, bool* matched) {
  std::string exact = join(base, name);
  if (!*matched) return exact;
  if (exists(exact)) return exact;
  if (mem::on()) {
    const std::string found = mem::find_folded(base, name);
    if (!found.empty()) return join(base, found);
    *matched = false;
    return exact;
  }
  DIR* d = ::opendir(base.empty() ? "." : base.c_str());
  if (d != nullptr) {
    std::string found;
    while (dirent* e = ::readdir(d)) {
      if (same_name(name, e->d_name)) {
        found = e->d_name;
        break;
      }
    }
    ::closedir(d);
    if (!found.empty()) return join(base, found);
  }
  *matched = false;  // later components cannot exist either
  return exact;
}

// Whether every component of p (separators '/') is a name as it stands:
// none empty, ".", "..", or ending in a dot or a blank.
bool plain_components(const std::string& p, std::size_t from) {
  if (from >= p.size()) return false;
  std::size_t start = from;
  for (std::size_t i = from; i <= p.size(); ++i) {
    if (i < p.size() && p[i] != '/') continue;
    const std::size_t n = i - start;
    if (n == 0) return false;
    const char last = p[i - 1];
    if (last == '.' || last == ' ') return false;  // ".", ".." and trailing dots or blanks
    start = i + 1;
  }
  return true;
}

std::string resolve_locked(const std::string& game_path) {
  std::string p = game_path;
  for (char& ch : p) {
    if (ch == '\\') ch = '/';
  }
  // A name spelt as it stands, found whole or in its folder, the commonest
  // case, without taking it apart (the same answer as below, fewer copies).
  const bool absolute = !p.empty() && p[0] == '/';
  const bool drive_letter = p.size() >= 2 && p[1] == ':';
  if (!drive_letter && plain_components(p, absolute ? 1 : 0)) {
    std::string whole = absolute ? p : join(g_current, p);
    if (exists(whole)) return whole;
    const std::size_t slash = whole.find_last_of('/');
    const std::string folder = slash == 0 ? std::string("/") : whole.substr(0, slash);
    if (slash == 0 || exists(folder) || (!absolute && p.find('/') == std::string::npos)) {
      bool matched = true;
      return step(folder, whole.substr(slash + 1), &matched);
    }
  }
  std::string base;
  std::size_t skip_first = 0;  // components already consumed by a drive mapping
  std::vector<std::string> comps;
  const bool drive = p.size() >= 2 && p[1] == ':' &&
                     ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
  if (drive) {
    comps = split_components(p.substr(2));
    // Skip the separator right after "X:", then the first named component
    // must be KSN: only the install folder has a place on this host.
    std::size_t i = 0;
    while (i < comps.size() && comps[i].empty()) ++i;
    if (g_install_root.empty() || i >= comps.size() || !same_name(trim_component(comps[i]), "ksn")) {
      return std::string();
    }
    base = g_install_root;
    skip_first = i + 1;
  } else if (!p.empty() && p[0] == '/') {
    base = "/";
    comps = split_components(p.substr(1));
  } else {
    base = g_current;
    comps = split_components(p);
  }
  // Most names are spelt as they stand on the disk: one look at the whole
  // path, or at the folder of a file not made yet, spares a look at each
  // component (and a walk through the folder for a missing one).
  std::vector<std::string> named;
  bool plain = true;
  for (std::size_t i = skip_first; i < comps.size() && plain; ++i) {
    std::string c = trim_component(comps[i]);
    if (c == "..") plain = false;
    if (!c.empty() && c != ".") named.push_back(std::move(c));
  }
  if (plain && !named.empty()) {
    std::string folder = base;
    for (std::size_t i = 0; i + 1 < named.size(); ++i) folder = join(folder, named[i]);
    const std::string whole = join(folder, named.back());
    if (exists(whole)) return whole;
    if (named.size() == 1 || exists(folder)) {
      bool matched = true;
      return step(folder, named.back(), &matched);
    }
  }
  bool matched = true;
  for (std::size_t i = skip_first; i < comps.size(); ++i) {
    std::string c = trim_component(comps[i]);
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      std::size_t slash = base.find_last_of('/');
      if (slash == std::string::npos || slash == 0) {
        base = "/";
      } else {
        base.resize(slash);
      }
      continue;
    }
    base = step(base, c, &matched);
  }
  return base;
}

}  // namespace

std::string resolve_path(const std::string& game_path) {
  std::lock_guard<std::mutex> lock(g_path_lock);
  ensure_ready();
  return resolve_locked(game_path);
}

bool set_current_folder(const std::string& game_path) {
  std::lock_guard<std::mutex> lock(g_path_lock);
  ensure_ready();
  std::string host = resolve_locked(game_path);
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
