// The synthetic data generator. Every part writes its files below `dir`,
// deterministically, byte for byte. Each returns false after printing what
// failed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// Base folder: palette, interface images, debug switches (see gen_base.cpp).
bool write_base(const std::string& dir);
// Pictures, frame strips, font sheets, text files, TGA overlays (gen_gfx.cpp).
bool write_graphics(const std::string& dir);
// Levels, roster files, tile and sprite sheets (gen_world.cpp).
bool write_world(const std::string& dir);

// Shared helpers (gen_common.cpp).
bool write_file(const std::string& dir, const std::string& relative_path, const std::vector<std::uint8_t>& bytes);
bool make_dirs(const std::string& path);

}  // namespace gen
