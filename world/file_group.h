// Files replaced together, or none: a loaded game's rosters and state files,
// the end of a fort visit with the party, the fort and the next level's
// snapshots, a saved game and its slot's name. While a group is open, each
// file replaced or deleted for the first time keeps its old content under a
// second name (its name plus ".old") and a line in the group's journal
// ("group.jnl" in the game folder), written to the disk before the file
// changes. Removing the journal is the moment the new files stand; a kill
// before it is undone at the next start (settle_file_groups), so that every
// file of the group holds its old content again.
#pragma once
#include <cstddef>
#include <string>

class file_group {
 public:
  // The group of this step, or the one a caller opened already: an inner
  // group joins the outer, and only the outer one finishes.
  file_group();
  file_group(const file_group&) = delete;
  file_group& operator=(const file_group&) = delete;
  // A group not finished is undone.
  ~file_group();
  // The new files stand: the journal goes, then the old contents.
  void finish();
  // Every file of the group gets its old content back (a file the group
  // made goes); the journal goes.
  void undo();

 private:
  // Marks the group ended; true when it is the outer one, which settles
  // the files.
  bool ends_outer();
  bool outer_ = false;
  bool done_ = false;
};

// Called before path is replaced or deleted: when a group is open and the
// file is in the game folder, its old content keeps a second name and the
// journal says so. False when that could not be made sure: the file must
// then stay as it is. True at once when no group is open.
bool keep_for_group(const std::string& path);
// The same for several files, with one journal write; *refused names the
// file whose old content could not be kept, when one could not.
bool keep_for_group(const std::string* paths, std::size_t count, std::string* refused = nullptr);

// The journal's name in the game folder.
constexpr const char* file_group_journal = "group.jnl";

// At start-up, before anything reads the game folder's files: a group a
// kill left half done is undone, and what a killed write left beside its
// file (names ending ".new" or ".old") is removed from the folders the game
// writes into.
void settle_file_groups();
