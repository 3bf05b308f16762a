#include "world/staged_files.h"

#include <algorithm>
#include <string_view>

#include "platform/files.h"
#include "world/save_stream_io.h"

namespace {
// The second name an old file keeps while the new ones go in place.
void kept_name_into(const std::string& path, std::string& out) { out.assign(path).append(".old"); }
constexpr std::size_t kept_spare_entries = 256;
}  // namespace

std::vector<staged_files::written>& staged_files::spare_entries() {
  thread_local std::vector<written> spares;
  return spares;
}

void staged_files::let_go_of_written() {
  std::vector<written>& spares = spare_entries();
  for (written& w : written_)
    if (spares.size() < kept_spare_entries) spares.push_back(std::move(w));
  written_.clear();
}

bool staged_files::stage(const std::string& path, const std::uint8_t* data, std::size_t size) {
  // Each name is made once here, in the storage of an entry let go of.
  std::vector<written>& spares = spare_entries();
  written w;
  if (!spares.empty()) {
    w = std::move(spares.back());
    spares.pop_back();
  }
  w.path.assign(path);
  beside_name_into(path, w.beside);
  kept_name_into(path, w.kept);
  w.existed = w.kept_old = false;
  if (!write_temporary(w.beside, data, size)) {
    if (spares.size() < kept_spare_entries) spares.push_back(std::move(w));
    return false;
  }
  if (written_.capacity() == 0) written_.reserve(64);
  written_.push_back(std::move(w));
  return true;
}

void staged_files::stage_removal(const std::string& path) { removals_.push_back(path); }

bool staged_files::commit(std::string* failed) {
  // Each old file keeps a second name until every new one is in place, so
  // that a rename failing half-way can put the old ones back.
  const std::size_t count = written_.size();
  for (written& w : written_) {
    w.kept_old = plat::file_link(w.path, w.kept);
    if (!w.kept_old && plat::file_exists(w.kept)) {
      // A second name left by a load that was killed.
      plat::file_delete(w.kept);
      w.kept_old = plat::file_link(w.path, w.kept);
    }
    w.existed = w.kept_old || plat::file_exists(w.path);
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
      if (w.kept_old) plat::file_delete(w.kept);
      continue;
    }
    if (i >= placed) {
      plat::file_delete(w.beside);
      if (w.kept_old) plat::file_delete(w.kept);
    } else if (w.kept_old) {
      plat::file_rename_over(w.kept, w.path);
    } else if (!w.existed) {
      plat::file_delete(w.path);
    }
  }
  if (!whole && failed) *failed = written_[placed].path;
  let_go_of_written();
  if (whole) {
    for (const std::string& path : removals_) plat::file_delete(path);
  }
  removals_.clear();
  return whole;
}

void staged_files::drop() {
  for (const written& w : written_) plat::file_delete(w.beside);
  let_go_of_written();
  removals_.clear();
}
