#include "world/file_group.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "app/folders.h"
#include "platform/files.h"
#include "world/save_stream_io.h"

namespace {

// A file of the open group: its name as the game gave it and whether it
// existed.
struct group_entry {
  std::string path;
  bool existed = false;
};

struct group_state {
  int depth = 0;
  std::vector<group_entry> entries;
  // The entries' names in the game folder, in lower case: names alike in
  // another spelling are one file.
  std::unordered_set<std::string> folded_names;
  bool journal_made = false;
  bool broken = false;  // a journal line could not be written: no file may change
};
group_state& open_group() {
  static group_state state;
  return state;
}

constexpr std::size_t journal_limit = 1 << 20;
constexpr std::size_t copy_chunk = 1 << 20;

std::string in_game_folder(const std::string& name) {
  return (game_folder.empty() ? std::string(".") : game_folder) + "\\" + name;
}
std::string journal_path() { return in_game_folder(file_group_journal); }
std::string kept_name(const std::string& path) { return path + ".old"; }

// The game folder's host path, without a final separator; empty without one.
std::string game_root() {
  if (game_folder.empty()) return {};
  std::string root = plat::resolve_path(game_folder);
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

// The game-folder name of a host path ("man_data\man3.dat"), root being
// game_root(); empty for a file outside the game folder.
std::string name_in_game_folder(const std::string& host, const std::string& root) {
  if (root.empty() || host.size() <= root.size() + 1 || host.compare(0, root.size(), root) != 0 ||
      host[root.size()] != '/')
    return {};
  std::string name = host.substr(root.size() + 1);
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

bool journal_name_usable(const std::string& name);

// The same read off a path the game made from the game folder's own name
// ("<game folder>\man_data\man3.dat", as nearly every file of a group is
// named), without asking the disk; empty for any other path.
std::string name_under_game_folder(const std::string& path) {
  const std::size_t n = game_folder.size();
  if (n == 0 || path.size() <= n + 1 || path.compare(0, n, game_folder) != 0 || (path[n] != '\\' && path[n] != '/'))
    return {};
  std::string name = path.substr(n + 1);
  std::replace(name.begin(), name.end(), '/', '\\');
  return journal_name_usable(name) ? name : std::string();
}

// A name a journal may give: inside the game folder, each part a plain name.
bool journal_name_usable(const std::string& name) {
  if (name.empty() || name.size() > 260 || name.front() == '\\' || name.front() == '/') return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find_first_of("\\/", start);
    const std::string_view part = std::string_view(name).substr(start, end == std::string::npos ? std::string::npos
                                                                                                : end - start);
    if (part.empty() || part == "." || part == ".." || part.find(':') != std::string_view::npos) return false;
    for (const char c : part)
      if (std::uint8_t(c) < 32) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// Appends lines to the journal and puts them on the disk.
bool append_to_journal(const std::string& lines) {
  group_state& g = open_group();
  plat::Hfile f = plat::file_open(journal_path(), plat::ACCESS_WRITE, plat::Disposition::open_always);
  if (!f) return false;
  std::uint32_t done = 0;
  bool ok = plat::file_seek(f, 0, plat::SEEK_FROM_END) >= 0 &&
            plat::file_write(f, lines.data(), std::uint32_t(lines.size()), &done) && done == lines.size() &&
            plat::file_flush(f);
  ok = plat::file_close(f) && ok;
  // The journal's first lines also make its name: the folder keeps it.
  if (ok && !g.journal_made) plat::flush_folder_of(journal_path());
  g.journal_made = g.journal_made || ok;
  return ok;
}

// Copies a file whole into target, chunk by chunk (a kept file may be of
// any size); false unless every byte the file holds was written and put on
// the disk.
bool copy_whole(const std::string& path, const std::string& target) {
  plat::Hfile in = plat::file_open(path, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (!in) return false;
  const std::int64_t size = plat::file_size(in);
  plat::Hfile out = size < 0 ? nullptr : plat::file_open(target, plat::ACCESS_WRITE, plat::Disposition::create_always);
  bool ok = out != nullptr;
  std::vector<std::uint8_t> chunk(copy_chunk);
  for (std::int64_t left = size; ok && left > 0;) {
    const auto want = std::uint32_t(std::min<std::int64_t>(left, std::int64_t(chunk.size())));
    std::uint32_t got = 0, put = 0;
    ok = plat::file_read(in, chunk.data(), want, &got) && got == want &&
         plat::file_write(out, chunk.data(), got, &put) && put == got;
    left -= got;
  }
  plat::file_close(in);
  if (out) {
    ok = ok && plat::file_flush(out);
    ok = plat::file_close(out) && ok;
    if (!ok) plat::file_delete(target);
  }
  return ok;
}

// A second name for the old content: a hard link, else a whole copy put in
// place (a kill during the copy leaves no second name to be taken back).
bool keep_old_content(const std::string& path, const std::string& kept) {
  if (plat::file_link(path, kept)) return true;
  const std::string temp = beside_name(kept);
  if (!copy_whole(path, temp)) return false;
  if (plat::file_rename_over(temp, kept)) return true;
  plat::file_delete(temp);
  return false;
}

// Puts one file back as it was before its group.
void put_back(const std::string& path, bool existed) {
  if (!existed) {
    plat::file_delete(path);
    return;
  }
  const std::string kept = kept_name(path);
  // Without the second name the file was never replaced. A file not yet
  // replaced is the second name's own: the rename then leaves both names.
  if (plat::file_exists(kept) && plat::file_rename_over(kept, path) && plat::file_exists(kept))
    plat::file_delete(kept);
}

// The journal goes, so that no start undoes the group. Where it cannot be
// removed it is emptied (an empty journal undoes nothing); false when it
// could be neither.
bool drop_journal() {
  open_group().journal_made = false;
  const std::string path = journal_path();
  bool gone = plat::file_delete(path);
  if (!gone) {
    plat::Hfile f = plat::file_open(path, plat::ACCESS_WRITE, plat::Disposition::truncate_existing);
    gone = f && plat::file_flush(f);
    gone = (f && plat::file_close(f)) && gone;
  }
  plat::flush_folder_of(path);
  return gone;
}

// The folders whose files the game writes whole.
constexpr const char* written_folders[] = {"", "man_data", "saves", "fame"};

bool left_beside(const std::string& name) {
  return name.size() > 4 && (name.ends_with(".new") || name.ends_with(".old"));
}

}  // namespace

file_group::file_group() { outer_ = open_group().depth++ == 0; }

file_group::~file_group() {
  if (!done_) undo();
}

bool file_group::ends_outer() {
  if (done_) return false;
  done_ = true;
  --open_group().depth;
  return outer_;
}

void file_group::finish() {
  if (!ends_outer()) return;
  group_state& g = open_group();
  // A journal still on the disk would undo the group at the next start:
  // the old contents then stay, so that such an undo is whole.
  const bool stands = !g.journal_made || drop_journal();
  if (stands)
    for (const group_entry& e : g.entries)
      if (e.existed) plat::file_delete(kept_name(e.path));
  g.entries.clear();
  g.folded_names.clear();
  g.broken = false;
}

void file_group::undo() {
  if (!ends_outer()) return;
  group_state& g = open_group();
  for (auto it = g.entries.rbegin(); it != g.entries.rend(); ++it) put_back(it->path, it->existed);
  if (g.journal_made) drop_journal();
  g.entries.clear();
  g.folded_names.clear();
  g.broken = false;
}

bool keep_for_group(const std::string& path) { return keep_for_group(&path, 1); }

bool keep_for_group(const std::string* paths, std::size_t count, std::string* refused) {
  group_state& g = open_group();
  if (g.depth == 0) return true;
  if (g.broken) return false;
  // The journal first, in one write: the files that are new to the group.
  const std::size_t first = g.entries.size();
  std::string lines;
  std::string root;  // resolved once, when a path needs it
  for (std::size_t i = 0; i < count; ++i) {
    std::string name = name_under_game_folder(paths[i]);
    if (name.empty()) {
      if (root.empty()) root = game_root();
      name = name_in_game_folder(plat::resolve_path(paths[i]), root);
    }
    if (name.empty()) continue;  // not the game's own state
    std::string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return char(std::tolower(std::uint8_t(c))); });
    if (g.folded_names.count(folded) != 0) continue;  // kept already
    group_entry e{paths[i], plat::file_exists(paths[i])};
    // A second name left by a kill before the last start's clean-up.
    if (e.existed && plat::file_exists(kept_name(e.path)) && !plat::file_delete(kept_name(e.path))) {
      if (refused) *refused = e.path;
      return false;
    }
    lines.append(e.existed ? "1 " : "0 ").append(name).append("\n");
    g.entries.push_back(std::move(e));
    g.folded_names.insert(std::move(folded));
  }
  if (lines.empty()) return true;
  if (!append_to_journal(lines)) {
    // Some of the lines may stand: nothing of the group may change now.
    g.broken = true;
    if (refused) *refused = journal_path();
    return false;
  }
  for (std::size_t i = first; i < g.entries.size(); ++i) {
    const group_entry& e = g.entries[i];
    if (e.existed && !keep_old_content(e.path, kept_name(e.path))) {
      if (refused) *refused = e.path;
      return false;
    }
  }
  return true;
}

void settle_file_groups() {
  std::vector<std::uint8_t> journal;
  if (read_whole_file(journal_path(), journal_limit, journal)) {
    // Each whole line names a file of a group that did not finish; a line
    // cut by the kill was never acted on. Undone from the last.
    std::vector<std::pair<std::string, bool>> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < journal.size(); ++i) {
      if (journal[i] != '\n') continue;
      const std::string line(journal.begin() + std::ptrdiff_t(start), journal.begin() + std::ptrdiff_t(i));
      start = i + 1;
      if (line.size() < 3 || (line[0] != '0' && line[0] != '1') || line[1] != ' ') continue;
      const std::string name = line.substr(2);
      if (journal_name_usable(name)) lines.emplace_back(name, line[0] == '1');
    }
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) put_back(in_game_folder(it->first), it->second);
    drop_journal();
  }
  for (const char* folder : written_folders) {
    const std::string where = *folder ? in_game_folder(folder) : (game_folder.empty() ? "." : game_folder);
    for (const std::string& name : plat::folder_files(where))
      if (left_beside(name)) plat::file_delete(where + "\\" + name);
  }
}
