// Files, paths and the current folder. Paths are given the way the game
// names them ("\" separators, ".\vgk\font16.vgk", "D:\KSN.\vgk\x"): see
// resolve_path. Every call can be made to fail by the fault injection.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// ---- paths ----
// Host path for a game path: "\" becomes "/", a leading ".\" is dropped,
// trailing dots and blanks of each component are ignored, components are
// matched case-insensitively against what exists, "X:\KSN" (any drive
// letter) maps to the configured install folder; relative paths resolve
// against the current folder.
std::string resolve_path(const std::string& game_path);
// The same into host, whose storage is kept from one call to the next.
void resolve_path_into(const std::string& game_path, std::string& host);
// A path as a message shows it to the player: the host path it names, with
// "/" between its parts (the game's own spelling, each backslash made "/",
// where it names no place on this host).
std::string shown_path(const std::string& game_path);
bool set_current_folder(const std::string& game_path);  // false when it does not exist
std::string current_folder();                           // host path, absolute
// Points the layer at a different install folder (tests); empty: none.
void set_install_root(const std::string& host_path);

// ---- handle calls ----
struct FileTag;
using Hfile = FileTag*;  // null: invalid

enum : std::uint32_t { ACCESS_READ = 1, ACCESS_WRITE = 2, ACCESS_READWRITE = 3 };
enum class Disposition {
  open_existing,      // fails when missing
  create_always,      // creates or truncates
  open_always,        // opens or creates, keeps contents
  create_new,         // fails when it exists
  truncate_existing,  // fails when missing
};
enum : int { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };

Hfile file_open(const std::string& game_path, std::uint32_t access, Disposition disposition);
// Reads up to count bytes; *done receives what was read (a short read is
// visible there). False on an error.
bool file_read(Hfile, void* buffer, std::uint32_t count, std::uint32_t* done);
bool file_write(Hfile, const void* buffer, std::uint32_t count, std::uint32_t* done);
std::int64_t file_seek(Hfile, std::int64_t offset, int origin);  // new position, -1 on failure
std::int64_t file_size(Hfile);                                   // -1 on failure
// Puts what was written on the disk (fsync); false when that failed.
bool file_flush(Hfile);
// On by default. Tests that kill writers hundreds of times turn it off:
// what the kernel holds survives a killed process, only a power cut or a
// system crash needs the disk, and waiting for it would be their whole run
// time. The flushes are still made (and fail when told to), without the disk.
void set_flush_to_disk(bool on);
bool file_close(Hfile);

// ---- short calls (integer handles, -1 on failure) ----
enum : int { SHORT_READ = 0, SHORT_WRITE = 1, SHORT_READWRITE = 2 };
int short_open(const std::string& game_path, int mode);         // existing file
int short_create(const std::string& game_path);                 // create or truncate, for writing
int short_read(int handle, void* buffer, std::uint32_t count);  // bytes read, -1 on error
int short_write(int handle, const void* buffer, std::uint32_t count);
std::int64_t short_seek(int handle, std::int64_t offset, int origin);
int short_close(int handle);  // 0 on success, -1 on failure

// ---- whole files ----
bool file_exists(const std::string& game_path);
bool file_delete(const std::string& game_path);
bool file_copy(const std::string& from, const std::string& to, bool fail_if_exists);
// Moves a file over another in one step: the target is either the old file
// or the whole new one. The folder is flushed after (unless the caller
// flushes it once after several renames), so that the new name stays after
// a crash.
bool file_rename_over(const std::string& from, const std::string& to, bool flush = true);
// Flushes the folder that holds the file, so that renames in it last.
void flush_folder_of(const std::string& game_path);
// A second name for an existing file (a hard link): false when the system
// cannot give one (the name exists, another file system, no such links).
bool file_link(const std::string& existing, const std::string& new_name);
bool clear_read_only(const std::string& game_path);
bool create_folder(const std::string& game_path);
// The names of the files (not folders) a folder holds, in no order; empty
// when it cannot be read.
std::vector<std::string> folder_files(const std::string& game_path);

// ---- why a call failed ----
enum class FileError : int {
  none,
  disk_full,      // no space left, or a quota or a file-size limit reached
  io_error,       // the device failed to read or write
  denied,         // no permission
  read_only,      // a read-only file system
  missing,        // no such file or folder
  is_folder,      // a folder stands where the file should be
  not_folder,     // a file stands where a folder of the path should be
  name_too_long,  // the name or the path is longer than the system takes
  too_many_open,  // the program or the system has too many files open
  link_loop,      // the symbolic links of the path lead round in a loop
  other,          // any other refusal (first_file_error_number says which)
};
// The first failure of a file call on this thread since clear_file_error
// (a failure's clean-up calls do not hide what went wrong first).
FileError first_file_error();
// The system's error number of that failure; 0 when the system gave none
// (a refusal of the layer itself, a short write, an injected fault).
int first_file_error_number();
void clear_file_error();

}  // namespace plat
