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
