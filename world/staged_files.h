// Files put in place together: each is written whole beside its name first
// (see write_whole_file), and only when every one is written are they
// renamed over their names, as one file_group (world/file_group.h): a kill
// while they go in place is undone at the next start. A step that fails
// drops every temporary, so a load that fails half-way leaves every file as
// it was.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class staged_files {
 public:
  staged_files() = default;
  staged_files(const staged_files&) = delete;
  staged_files& operator=(const staged_files&) = delete;
  ~staged_files() { drop(); }

  // Writes the bytes beside path; false (nothing staged) when that failed.
  bool stage(const std::string& path, const std::uint8_t* data, std::size_t size);
  // The file is deleted when the others are put in place.
  void stage_removal(const std::string& path);
  // Renames every staged file over its name, then deletes the removals,
  // within the caller's file_group when one is open (which then finishes
  // or undoes them with its other files), else in a group of their own.
  // False when a step failed: *failed names its file, the files already
  // renamed get their old content back (unless the caller's group is to
  // undo them) and every temporary is dropped.
  bool commit(std::string* failed = nullptr);
  // Removes every temporary not yet renamed.
  void drop();

 private:
  // A file written beside its name.
  struct written {
    std::string path, beside;
  };
  // The entries of files put in place or dropped, kept with their names'
  // storage for the next files staged (a load stages some fifty).
  static std::vector<written>& spare_entries();
  void let_go_of_written();
  std::vector<written> written_;
  std::vector<std::string> removals_;
};
