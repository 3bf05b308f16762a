/*
 * Collects a batch of file writes and deletions and applies them as one step. stage() puts the
 * bytes in a temporary and queues its two names in written_, and stage_removal() queues a name in
 * removals_. commit() saves the old files with the file_group, then renames, then deletes, and at
 * the end finishes or undoes the group. After commit() or drop() both queues are empty, and the
 * name entries go to a per-thread list that stage() draws from.
 */
#include "world/staged_files.h"

#include <algorithm>
#include <string_view>

#include "platform/files.h"
#include "world/file_group.h"
#include "world/save_stream_io.h"

namespace {
constexpr std::size_t kept_spare_entries = 256;
}  // namespace

// thread_local, so the entries need no lock, and every staged_files object on a thread shares
// them.
std::vector<staged_files::written>& staged_files::spare_entries() {
  thread_local std::vector<written> spares;
  return spares;
}

// Past 256 spares the entry stays in written_ and clear() frees it.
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
  // Assigning into the used strings keeps their storage, so a name that fits allocates nothing.
  beside_name_into(path, w.beside);
  if (!write_temporary(w.beside, data, size)) {
    if (spares.size() < kept_spare_entries) spares.push_back(std::move(w));
    return false;
  }
  // clear() keeps the capacity, so this runs for the object's first file only.
  if (written_.capacity() == 0) written_.reserve(64);
  written_.push_back(std::move(w));
  return true;
}

void staged_files::stage_removal(const std::string& path) { removals_.push_back(path); }

bool staged_files::commit(std::string* failed) {
  if (written_.empty() && removals_.empty()) return true;
  plat::clear_file_error();
  file_group group;
  const std::size_t count = written_.size();
  // One journal write for the files that go in place, before any of them.
  std::vector<std::string> names;
  names.reserve(count + removals_.size());
  for (const written& w : written_) names.push_back(w.path);
  names.insert(names.end(), removals_.begin(), removals_.end());
  std::size_t placed = 0;
  std::string refused;
  // Must come before the first rename, while the old contents still stand under these names.
  const bool kept = keep_for_group(names.data(), names.size(), &refused);
  if (kept) {
    while (placed < count && plat::file_rename_over(written_[placed].beside, written_[placed].path, false)) ++placed;
  }
  // Each folder is flushed once, after its renames.
  std::vector<std::string_view> folders;
  for (std::size_t i = 0; i < placed; ++i) {
    const std::string& path = written_[i].path;
    // "a\b.dat" gives "a\"; without a backslash npos + 1 is 0 and the folder is empty. The views
    // point into written_, which must stay unchanged during this loop.
    const std::string_view folder(path.data(), path.find_last_of('\\') + 1);
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    plat::flush_folder_of(path);
  }
  std::string failed_name = !kept            ? (refused.empty() ? names.front() : refused)
                            : placed < count ? written_[placed].path
                                             : std::string();
  for (std::size_t i = 0; failed_name.empty() && i < removals_.size(); ++i) {
    if (plat::file_exists(removals_[i]) && !plat::file_delete(removals_[i])) failed_name = removals_[i];
  }
  const bool whole = failed_name.empty();
  if (failed && !whole) *failed = failed_name;
  // The first `placed` temporaries were renamed and are gone; only the rest are left to delete.
  for (std::size_t i = placed; i < count; ++i) plat::file_delete(written_[i].beside);
  let_go_of_written();
  removals_.clear();
  if (whole) {
    group.finish();
  } else {
    group.undo();
  }
  return whole;
}

void staged_files::drop() {
  for (const written& w : written_) plat::file_delete(w.beside);
  let_go_of_written();
  removals_.clear();
}
