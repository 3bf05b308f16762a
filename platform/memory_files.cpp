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
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/files.h"

namespace plat::mem {
namespace {

// Beyond this a write fails, as a file-size limit would: a seek far out
// must not make the store take all memory.
constexpr std::int64_t kLargestFile = std::int64_t(1) << 30;

// The storage of contents no name or open file holds any more, kept for the
// next large files written. A load writes the same large files again and again,
// and a fresh large block costs a page fault per page (under the address
// sanitizer every block above 128 KB is mapped afresh); what the game reads
// is bounded by a content's size, never by its storage. Never destroyed: a
// content may be released after the statics, when the program ends.
struct spare_pool {
  std::mutex lock;
  std::vector<std::vector<std::uint8_t>> storages;
};
spare_pool& spares() {
  static spare_pool* const pool = new spare_pool;
  return *pool;
}
constexpr std::size_t kSpareCount = 8;
constexpr std::size_t kSpareFrom = 64 * 1024;

std::mutex g_lock;
std::atomic<bool> g_on{false};
std::unordered_map<std::string, Content> g_files;
std::unordered_set<std::string> g_folders;
// Every name (files and folders) by its lower-case spelling, for the
// case-insensitive look-ups of path resolution.
std::unordered_map<std::string, std::set<std::string>> g_folded;

std::string memory_lower(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

std::string parent_of(const std::string& host) {
  const std::size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? "/" : host.substr(0, slash);
}

std::string memory_join(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

void index_name(const std::string& host) { g_folded[memory_lower(host)].insert(host); }

void unindex_name(const std::string& host) {
  auto it = g_folded.find(memory_lower(host));
  if (it == g_folded.end()) return;
  it->second.erase(host);
  if (it->second.empty()) g_folded.erase(it);
}

bool folder_locked(const std::string& host) { return g_folders.count(host) != 0; }

void keep_storage(std::vector<std::uint8_t>* v) {
  {
    spare_pool& pool = spares();
    std::lock_guard<std::mutex> lock(pool.lock);
    auto& spare = pool.storages;
    if (v->capacity() >= kSpareFrom) {
      v->clear();
      if (spare.size() < kSpareCount) {
        spare.push_back(std::move(*v));
      } else {
        // Full: the largest storages stay.
        auto smallest = std::min_element(spare.begin(), spare.end(),
                                         [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
        if (smallest->capacity() < v->capacity()) std::swap(*smallest, *v);
      }
    }
  }
  delete v;
}

Content new_content() { return Content(new std::vector<std::uint8_t>(), keep_storage); }

// Moves v onto the smallest spare storage that holds need bytes, if any.
void grow_on_spare(std::vector<std::uint8_t>& v, std::size_t need) {
  std::vector<std::uint8_t> storage;
  {
    spare_pool& pool = spares();
    std::lock_guard<std::mutex> lock(pool.lock);
    auto& spare = pool.storages;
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
bool placeable(const std::string& host) {
  return !host.empty() && folder_locked(parent_of(host)) && !folder_locked(host);
}

void add_folder_locked(const std::string& host) {
  if (g_folders.insert(host).second) index_name(host);
}

void put_file_locked(const std::string& host, Content c) {
  if (g_files.find(host) == g_files.end()) index_name(host);
  g_files[host] = std::move(c);
}

void erase_file_locked(const std::string& host) {
  if (g_files.erase(host)) unindex_name(host);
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

bool is_file(const std::string& host) {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_files.count(host) != 0;
}

bool is_folder(const std::string& host) {
  std::lock_guard<std::mutex> lock(g_lock);
  return folder_locked(host);
}

std::string find_folded(const std::string& folder, const std::string& name) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = g_folded.find(memory_lower(memory_join(folder, name)));
  if (it == g_folded.end() || it->second.empty()) return std::string();
  const std::string& whole = *it->second.begin();
  return whole.substr(whole.find_last_of('/') + 1);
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
  if (!f.writes || f.position > kLargestFile - std::int64_t(count)) return false;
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
  mem::g_folders.clear();
  mem::g_folded.clear();
  // The folders above it exist, holding nothing else.
  std::string folder = host_folder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  for (std::string up = mem::parent_of(folder); !up.empty(); up = mem::parent_of(up)) {
    mem::add_folder_locked(up);
    if (up == "/") break;
  }
  mem::import_folder(folder);
  mem::g_on = true;
}

void use_disk_files() {
  std::lock_guard<std::mutex> lock(mem::g_lock);
  mem::g_on = false;
  mem::g_files.clear();
  mem::g_folders.clear();
  mem::g_folded.clear();
  mem::spare_pool& pool = mem::spares();
  std::lock_guard<std::mutex> spare_lock(pool.lock);
  pool.storages.clear();
}

}  // namespace plat
