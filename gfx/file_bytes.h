// Whole data files read into memory for the picture decoders.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Largest picture file the decoders take in; a larger one is treated as no memory.
constexpr std::int64_t max_picture_file_bytes = 64 * 1024 * 1024;

enum class file_read_result { ok, missing, too_large, read_error };

// Reads the file at `path`; when `with_install_fallback` and it does not
// open, the install folder followed by the path. `last_tried` receives the
// last path tried; plat::first_file_error tells why that one failed.
file_read_result read_file_bytes(const std::string& path, bool with_install_fallback, std::vector<std::uint8_t>* out,
                                 std::string* last_tried = nullptr);
