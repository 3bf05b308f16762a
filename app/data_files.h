// Reading the game's data files: first relative to the current folder (the
// game folder), then in the install folder.
#pragma once
#include <cstdint>

// Reads up to count bytes of the file into buffer. 1 when the file was
// opened and read (a shorter file fills only its own length), else 0 after
// the error box.
int read_data_file(const char* name, void* buffer, std::uint32_t count);
// Reads record `index` of `size` bytes. 1 when read, else 0 after the error box.
int read_data_record(const char* name, void* buffer, std::uint32_t size, std::uint32_t index);
// Up to count bytes from offset of a data file (the current folder, then
// the install folder) without any message: the bytes read, or -1 when the
// file cannot be opened. Bytes the file does not hold are left as they were.
std::int64_t read_data_bytes_quiet(const char* name, std::int64_t offset, void* buffer, std::uint32_t count);

#include <string>
#include <string_view>

#include "platform/files.h"

// Opens a data file for reading in the current folder, else in the install
// folder; null when neither opens.
plat::Hfile open_data_file(const std::string& name);

// String id with the name in place of its "%s".
std::string string_with_name(int id, std::string_view name);
// The data-file message, string 21906 "... impossible de charger %s" with
// the name as plat::shown_path shows it, in the error box, followed by why
// the system refused since the caller's plat::clear_file_error (a file that
// is not there when no call failed: a file only looked for). A file that
// was read but is unfit gets no reason: its caller clears before telling.
void report_unreadable_data_file(std::string_view name);
// Whether the file is in the current folder or the install folder.
bool data_file_found(const std::string& name);

// The developer file-name dialogs (developer mode 2).
// The path chosen in the last dialog (read by the load and save menu).
extern std::string last_chosen_file;
// The save slot (0 to 9) that last_chosen_file was saved into, -1 for none
// (a path of the dialogs, or none at all): the slot whose name record a
// save into that path refreshes.
extern std::int32_t current_save_slot;
// 0 when a dialog starts, 1 after a successful save or load through one.
extern std::uint8_t dialog_result_flag;
// Saves the game into a file chosen in the saves folder; reports the outcome
// in the message window.
void save_game_dialog();
enum : int { LOAD_SAVED_GAME = 0, LOAD_CUSTOM_LEVEL = 1, LOAD_NETWORK_GAME = 2 };
// 1 when a file was chosen and loaded, else 0.
int load_game_dialog(int kind);
