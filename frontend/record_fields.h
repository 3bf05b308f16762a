// The text fields of the slot-name and hall-of-fame records: fixed-size
// character arrays that a file may fill without a terminator, and today's
// date and time as the records store them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The text of a field: up to its first NUL, never past its size.
std::string field_text(const char* field, std::size_t size);
// Copies a text into a field of `size` bytes: at most size - 1 characters,
// the rest of the field zero.
void set_field(char* field, std::size_t size, const char* text);
// Today's date as "dd/mm/yy" (the year's last two digits) and the time as
// "hh:mm:ss", from the platform's local time.
std::string today_text();
std::string now_text();
// Makes the game folder the current folder (when one is known) and the
// folder a record file lives in, when it is missing.
void make_game_folder_current();
bool make_record_folder(const char* folder);
