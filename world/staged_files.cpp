#include "world/staged_files.h"

#include <algorithm>
#include <string_view>

#include "platform/files.h"
#include "world/save_stream_io.h"

bool staged_files::stage(const std::string& path, const std::uint8_t* data, std::size_t size) {
  if (!write_file_beside(path, data, size)) return false;
  written_.push_back(path);
  return true;
}

void staged_files::stage_removal(const std::string& path) { removals_.push_back(path); }

namespace {
// The second name an old file keeps while the new ones go in place.
std::string kept_name(const std::string& path) { return path + ".old"; }
}  // namespace

bool staged_files::commit(std::string* failed) {
  // Each old file keeps a second name until every new one is in place, so
  // that a rename failing half-way can put the old ones back.
  const std::size_t count = written_.size();
  std::vector<std::string> second(count);
  std::vector<std::uint8_t> existed(count, 0), kept(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& path = written_[i];
    second[i] = kept_name(path);
    kept[i] = plat::file_link(path, second[i]) ? 1 : 0;
    if (!kept[i] && plat::file_exists(second[i])) {
      // A second name left by a load that was killed.
      plat::file_delete(second[i]);
      kept[i] = plat::file_link(path, second[i]) ? 1 : 0;
    }
    existed[i] = kept[i] || plat::file_exists(path) ? 1 : 0;
  }
  std::size_t placed = 0;
  while (placed < count && plat::file_rename_over(beside_name(written_[placed]), written_[placed], false)) ++placed;
  // Each folder is flushed once, after its renames.
  std::vector<std::string_view> folders;
  for (std::size_t i = 0; i < placed; ++i) {
    const std::string_view folder(written_[i].data(), written_[i].find_last_of('\\') + 1);
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    plat::flush_folder_of(written_[i]);
  }
  const bool whole = placed == count;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& path = written_[i];
    if (whole) {
      if (kept[i]) plat::file_delete(second[i]);
      continue;
    }
    if (i >= placed) {
      plat::file_delete(beside_name(path));
      if (kept[i]) plat::file_delete(second[i]);
    } else if (kept[i]) {
      plat::file_rename_over(second[i], path);
    } else if (!existed[i]) {
      plat::file_delete(path);
    }
  }
  if (!whole && failed) *failed = written_[placed];
  written_.clear();
  if (whole) {
    for (const std::string& path : removals_) plat::file_delete(path);
  }
  removals_.clear();
  return whole;
}

void staged_files::drop() {
  for (const std::string& path : written_) plat::file_delete(beside_name(path));
  written_.clear();
  removals_.clear();
}
