// Files kept in memory instead of on the disk, for fuzz targets and tests
// that write thousands of files; never for the game.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// From this call on, every call of files.h works on a store in memory that
// starts as a copy of the host folder's files and folders (the folders above
// it exist, holding nothing else); the disk is neither read nor written.
// The calls keep their faults, crash points and results; flushes have
// nothing to wait for. A write beyond 1 GiB fails.
void use_memory_files(const std::string& host_folder);
// Back to the disk; the store is dropped.
void use_disk_files();

}  // namespace plat

// The store itself: host paths to file contents, names sharing one content
// as hard links do, and the folders. Used by paths.cpp and files.cpp only.
namespace plat::mem {

using Content = std::shared_ptr<std::vector<std::uint8_t>>;

bool on();
bool is_file(std::string_view host);
bool is_folder(std::string_view host);
// The name of an entry of folder that equals name but for case (the first
// in byte order when several do); empty when none.
std::string find_folded(std::string_view folder, std::string_view name);

// The file's content, or null when no such file.
Content file(const std::string& host);
// The file, created empty when missing; null when its folder is missing or
// the name is a folder's.
Content create(const std::string& host);
bool remove(const std::string& host);
bool rename(const std::string& from, const std::string& to);
bool link(const std::string& existing, const std::string& new_name);
bool make_folder(const std::string& host);
// The names of the files right inside folder.
std::vector<std::string> files_in(const std::string& folder);

// An open file: its content (kept while open, even when its name goes) and position.
struct Open {
  Content content;
  std::int64_t position = 0;
  bool reads = false, writes = false;
};
bool read(Open& f, void* buffer, std::uint32_t count, std::uint32_t* done);
// A write would take the file past the largest size the store holds.
bool write_too_large(const Open& f, std::uint32_t count);
bool write(Open& f, const void* buffer, std::uint32_t count, std::uint32_t* done);
std::int64_t seek(Open& f, std::int64_t offset, int origin);

}  // namespace plat::mem
