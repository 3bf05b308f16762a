// The program's French string table, held as Windows-1252 bytes (the bitmap
// fonts index glyphs by byte).
#pragma once
#include <cstddef>

namespace res {

// Copies string `id` into buf (at most size - 1 bytes, always terminated).
// Returns the number of bytes copied; 0 and an empty text for an unknown id.
int load_string(int id, char* buf, int size);
// The whole text of string `id`, or nullptr when unknown.
const char* find_string(int id);

}  // namespace res
