// Files kept in memory: the store behind use_memory_files. The fuzz targets
// load games thousands of times a second, each load staging and renaming
// dozens of files; on the disk the calls themselves, not the bytes, were
// their whole time.
#include "platform/memory_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/files.h"

namespace plat::mem {
namespace {

// Beyond this a write fails, as a file-size limit would: a seek far out
// must not make the store take all memory.
constexpr std::int64_t kLargestFile = std::int64_t(1) << 30;

std::mutex g_lock;
std::atomic<bool> g_on{false};

char memory_fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Names hash by their lower-case spelling, so that the names equal but for
// case share a bucket: the case-insensitive look-ups of path resolution
// search that one bucket, and no second index has to follow every
// creation, rename and deletion. Equality stays exact.
// Eight bytes at a time (each file call hashes its whole host path several
// times): 'A' to 'Z' get the 0x20 bit, other bytes stay.
std::uint64_t fold_eight(std::uint64_t x) {
  constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  const std::uint64_t low7 = x & ~highs;
  // The high bit of each byte: its low seven bits reach 'A', pass 'Z'.
  const std::uint64_t from_a = low7 + (0x80 - 'A') * ones;
  const std::uint64_t past_z = low7 + (0x80 - 'Z' - 1) * ones;
  const std::uint64_t upper = from_a & ~past_z & ~x & highs;
  return x | (upper >> 2);
}

struct folded_hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const {
    std::uint64_t h = 14695981039346656037ull;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      std::uint64_t x;
      std::memcpy(&x, s.data() + i, 8);
      h = (h ^ fold_eight(x)) * 1099511628211ull;
      h ^= h >> 29;
    }
    for (; i < s.size(); ++i) h = (h ^ std::uint8_t(memory_fold(s[i]))) * 1099511628211ull;
    return std::size_t(h);
  }
};
using file_table = std::unordered_map<std::string, Content, folded_hash, std::equal_to<>>;
file_table g_files;
std::unordered_set<std::string, folded_hash, std::equal_to<>> g_folders;
// The entries of names gone, kept (without their contents) for the next
// names: a load gives every file it stages two short-lived names.
std::vector<file_table::node_type> g_spare_entries;
constexpr std::size_t kSpareEntries = 256;

bool same_folded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (memory_fold(a[i]) != memory_fold(b[i])) return false;
  return true;
}

std::string_view parent_of(std::string_view host) {
  const std::size_t slash = host.find_last_of('/');
  if (slash == std::string_view::npos) return std::string_view();
  return slash == 0 ? std::string_view("/") : host.substr(0, slash);
}

std::string memory_join(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool folder_locked(std::string_view host) { return g_folders.find(host) != g_folders.end(); }

// The contents no name or open file holds any more, kept with their storage
// for the next files written: a load writes the same files again and again,
// and under the address sanitizer every fresh block costs an allocation and
// page faults (every block above 128 KB is mapped afresh). What the game
// reads is bounded by a content's size, never by its storage. Small and
// large storages are kept apart, so that a small file does not take a large
// storage a large file would need. Never destroyed: a content may be
// released after the statics, when the program ends.
struct spare_pool {
  std::mutex lock;
  std::vector<std::vector<std::uint8_t>> large;
  std::vector<std::vector<std::uint8_t>*> small;
};
spare_pool& spares() {
  static spare_pool* const pool = new spare_pool;
  return *pool;
}
constexpr std::size_t kSpareCount = 8;
constexpr std::size_t kSmallSpareCount = 256;
constexpr std::size_t kSpareFrom = 64 * 1024;

void keep_storage(std::vector<std::uint8_t>* v) {
  {
    spare_pool& pool = spares();
    std::lock_guard<std::mutex> lock(pool.lock);
    v->clear();
    if (v->capacity() < kSpareFrom) {
      if (pool.small.size() < kSmallSpareCount) {
        pool.small.push_back(v);
        return;
      }
    } else if (pool.large.size() < kSpareCount) {
      pool.large.push_back(std::move(*v));
    } else {
      // Full: the largest storages stay.
      auto smallest = std::min_element(pool.large.begin(), pool.large.end(),
                                       [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
      if (smallest->capacity() < v->capacity()) std::swap(*smallest, *v);
    }
  }
  delete v;
}

Content new_content() {
  std::vector<std::uint8_t>* v = nullptr;
  {
    spare_pool& pool = spares();
    std::lock_guard<std::mutex> lock(pool.lock);
    if (!pool.small.empty()) {
      v = pool.small.back();
      pool.small.pop_back();
    }
  }
  return Content(v ? v : new std::vector<std::uint8_t>(), keep_storage);
}

// Moves v onto the smallest spare large storage that holds need bytes, if any.
void grow_on_spare(std::vector<std::uint8_t>& v, std::size_t need) {
  std::vector<std::uint8_t> storage;
  {
    spare_pool& pool = spares();
    std::lock_guard<std::mutex> lock(pool.lock);
    auto& spare = pool.large;
    auto best = spare.end();
    for (auto it = spare.begin(); it != spare.end(); ++it) {
      if (it->capacity() >= need && (best == spare.end() || it->capacity() < best->capacity())) best = it;
    }
    if (best == spare.end()) return;
    storage = std::move(*best);
    spare.erase(best);
  }
  storage.assign(v.begin(), v.end());
  v.swap(storage);
}

// A new name may go where its folder exists and nothing holds the name.
bool placeable(std::string_view host) {
  return !host.empty() && folder_locked(parent_of(host)) && !folder_locked(host);
}

void add_folder_locked(const std::string& host) { g_folders.insert(host); }

void put_file_locked(const std::string& host, Content c) {
  auto it = g_files.find(host);
  if (it != g_files.end()) {
    it->second = std::move(c);
  } else if (!g_spare_entries.empty()) {
    file_table::node_type entry = std::move(g_spare_entries.back());
    g_spare_entries.pop_back();
    entry.key() = host;
    entry.mapped() = std::move(c);
    g_files.insert(std::move(entry));
  } else {
    g_files.emplace(host, std::move(c));
  }
}

void erase_file_locked(const std::string& host) {
  auto it = g_files.find(host);
  if (it == g_files.end()) return;
  file_table::node_type entry = g_files.extract(it);
  entry.mapped() = nullptr;  // the content goes now, as with an erase
  if (g_spare_entries.size() < kSpareEntries) g_spare_entries.push_back(std::move(entry));
}

Content read_host_file(const std::string& host, std::size_t size) {
  std::ifstream in(host, std::ios::binary);
  auto c = std::make_shared<std::vector<std::uint8_t>>(size);
  in.read(reinterpret_cast<char*>(c->data()), std::streamsize(size));
  c->resize(std::size_t(in.gcount()));
  return c;
}

void import_folder(const std::string& host) {
  add_folder_locked(host);
  DIR* d = ::opendir(host.c_str());
  if (d == nullptr) return;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
  }
  ::closedir(d);
  for (const std::string& name : names) {
    const std::string path = memory_join(host, name);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      import_folder(path);
    } else if (S_ISREG(st.st_mode)) {
      put_file_locked(path, read_host_file(path, std::size_t(st.st_size)));
    }
  }
}

}  // namespace

bool on() { return g_on; }

bool is_file(std::string_view host) {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_files.find(host) != g_files.end();
}

bool is_folder(std::string_view host) {
  std::lock_guard<std::mutex> lock(g_lock);
  return folder_locked(host);
}

std::string find_folded(std::string_view folder, std::string_view name) {
  std::lock_guard<std::mutex> lock(g_lock);
  static std::string key;  // its storage is kept from one look-up to the next
  key.assign(folder);
  if (!key.empty() && key.back() != '/') key += '/';
  key.append(name);
  // Of the names of this very folder that fold alike, the first in byte
  // order, files and folders alike (a name in a folder that only folds
  // alike, "SUB/x" for "Sub/X", is another folder's).
  const std::size_t name_at = key.size() - name.size();
  const std::string* best = nullptr;
  const auto consider = [&](const std::string& n) {
    if (same_folded(n, key) && n.compare(0, name_at, key, 0, name_at) == 0 && (best == nullptr || n < *best))
      best = &n;
  };
  const std::size_t fb = g_files.bucket(key);
  for (auto it = g_files.begin(fb); it != g_files.end(fb); ++it) consider(it->first);
  const std::size_t db = g_folders.bucket(key);
  for (auto it = g_folders.begin(db); it != g_folders.end(db); ++it) consider(*it);
  if (best == nullptr) return std::string();
  return best->substr(best->find_last_of('/') + 1);
}

Content file(const std::string& host) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = g_files.find(host);
  return it == g_files.end() ? nullptr : it->second;
}

Content create(const std::string& host) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = g_files.find(host);
  if (it != g_files.end()) return it->second;
  if (!placeable(host)) return nullptr;
  Content c = new_content();
  put_file_locked(host, c);
  return c;
}

bool remove(const std::string& host) {
  std::lock_guard<std::mutex> lock(g_lock);
  if (!g_files.count(host)) return false;
  erase_file_locked(host);
  return true;
}

bool rename(const std::string& from, const std::string& to) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = g_files.find(from);
  if (it == g_files.end() || !placeable(to)) return false;
  if (from == to) return true;
  Content c = it->second;
  erase_file_locked(from);
  put_file_locked(to, std::move(c));
  return true;
}

bool link(const std::string& existing, const std::string& new_name) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = g_files.find(existing);
  if (it == g_files.end() || !placeable(new_name) || g_files.count(new_name)) return false;
  put_file_locked(new_name, it->second);
  return true;
}

bool make_folder(const std::string& host) {
  std::lock_guard<std::mutex> lock(g_lock);
  if (!placeable(host) || g_files.count(host)) return false;
  add_folder_locked(host);
  return true;
}

std::vector<std::string> files_in(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_lock);
  std::vector<std::string> names;
  for (const auto& [name, content] : g_files) {
    if (parent_of(name) == folder) names.push_back(name.substr(name.find_last_of('/') + 1));
  }
  return names;
}

bool write_too_large(const Open& f, std::uint32_t count) { return f.position > kLargestFile - std::int64_t(count); }

bool read(Open& f, void* buffer, std::uint32_t count, std::uint32_t* done) {
  if (done) *done = 0;
  if (!f.reads) return false;
  const auto size = std::int64_t(f.content->size());
  const std::int64_t n = std::clamp<std::int64_t>(size - f.position, 0, count);
  if (n > 0) std::memcpy(buffer, f.content->data() + f.position, std::size_t(n));
  f.position += n;
  if (done) *done = std::uint32_t(n);
  return true;
}

bool write(Open& f, const void* buffer, std::uint32_t count, std::uint32_t* done) {
  if (done) *done = 0;
  if (!f.writes || write_too_large(f, count)) return false;
  const std::int64_t end = f.position + count;
  if (end > std::int64_t(f.content->size())) {
    if (std::size_t(end) > f.content->capacity() && std::size_t(end) >= kSpareFrom)
      grow_on_spare(*f.content, std::size_t(end));
    f.content->resize(std::size_t(end));
  }
  if (count > 0) std::memcpy(f.content->data() + f.position, buffer, count);
  f.position = end;
  if (done) *done = count;
  return true;
}

std::int64_t seek(Open& f, std::int64_t offset, int origin) {
  const std::int64_t base = origin == SEEK_FROM_CURRENT ? f.position
                            : origin == SEEK_FROM_END   ? std::int64_t(f.content->size())
                                                        : 0;
  if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0) return -1;
  f.position = base + offset;
  return f.position;
}

}  // namespace plat::mem

namespace plat {

void use_memory_files(const std::string& host_folder) {
  std::lock_guard<std::mutex> lock(mem::g_lock);
  mem::g_files.clear();
  mem::g_spare_entries.clear();
  mem::g_folders.clear();
  // The folders above it exist, holding nothing else.
  std::string folder = host_folder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  for (std::string_view up = mem::parent_of(folder); !up.empty(); up = mem::parent_of(up)) {
    mem::add_folder_locked(std::string(up));
    if (up == "/") break;
  }
  mem::import_folder(folder);
  mem::g_on = true;
}

void use_disk_files() {
  std::lock_guard<std::mutex> lock(mem::g_lock);
  mem::g_on = false;
  mem::g_files.clear();
  mem::g_spare_entries.clear();
  mem::g_folders.clear();
  mem::spare_pool& pool = mem::spares();
  std::lock_guard<std::mutex> spare_lock(pool.lock);
  pool.large.clear();
  for (std::vector<std::uint8_t>* v : pool.small) delete v;
  pool.small.clear();
}

}  // namespace plat
