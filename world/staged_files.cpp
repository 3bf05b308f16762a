#include "world/staged_files.h"

#include <algorithm>
#include <string_view>

#include "platform/files.h"
#include "world/save_stream_io.h"

namespace {
// The second name an old file keeps while the new ones go in place.
std::string kept_name(const std::string& path) { return path + ".old"; }
}  // namespace

bool staged_files::stage(const std::string& path, const std::uint8_t* data, std::size_t size) {
  // Each name is made once here (a load stages some fifty files).
  written w{path, beside_name(path), kept_name(path)};
  if (!write_temporary(w.beside, data, size)) return false;
  written_.push_back(std::move(w));
  return true;
}

void staged_files::stage_removal(const std::string& path) { removals_.push_back(path); }

bool staged_files::commit(std::string* failed) {
  // Each old file keeps a second name until every new one is in place, so
  // that a rename failing half-way can put the old ones back.
  const std::size_t count = written_.size();
  std::vector<std::uint8_t> existed(count, 0), kept(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const written& w = written_[i];
    kept[i] = plat::file_link(w.path, w.kept) ? 1 : 0;
    if (!kept[i] && plat::file_exists(w.kept)) {
      // A second name left by a load that was killed.
      plat::file_delete(w.kept);
      kept[i] = plat::file_link(w.path, w.kept) ? 1 : 0;
    }
    existed[i] = kept[i] || plat::file_exists(w.path) ? 1 : 0;
  }
  std::size_t placed = 0;
  while (placed < count && plat::file_rename_over(written_[placed].beside, written_[placed].path, false)) ++placed;
  // Each folder is flushed once, after its renames.
  std::vector<std::string_view> folders;
  for (std::size_t i = 0; i < placed; ++i) {
    const std::string& path = written_[i].path;
    const std::string_view folder(path.data(), path.find_last_of('\\') + 1);
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    plat::flush_folder_of(path);
  }
  const bool whole = placed == count;
  for (std::size_t i = 0; i < count; ++i) {
    const written& w = written_[i];
    if (whole) {
      if (kept[i]) plat::file_delete(w.kept);
      continue;
    }
    if (i >= placed) {
      plat::file_delete(w.beside);
      if (kept[i]) plat::file_delete(w.kept);
    } else if (kept[i]) {
      plat::file_rename_over(w.kept, w.path);
    } else if (!existed[i]) {
      plat::file_delete(w.path);
    }
  }
  if (!whole && failed) *failed = written_[placed].path;
  written_.clear();
  if (whole) {
    for (const std::string& path : removals_) plat::file_delete(path);
  }
  removals_.clear();
  return whole;
}

void staged_files::drop() {
  for (const written& w : written_) plat::file_delete(w.beside);
  written_.clear();
  removals_.clear();
}
