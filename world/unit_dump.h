// The state of the world's units written out for comparing two runs: the
// 150 unit records as files store them, then the random generator's state
// (4 bytes, little-endian).
#pragma once
#include <string>

constexpr int unit_dump_bytes = 150 * 796 + 4;
// True when the file was written whole.
bool write_unit_dump(const std::string& path);
