// The pictures and texts of the game screen's panels and small windows
// (gen_panels.cpp). Tests read the same pictures back to compare a window's
// pixels with the frame it should show.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

constexpr int panel_activity_frames = 15;

// One of the panels' files by its path below the game folder
// ("vgk/heart.vgk"); empty for a name the generator does not paint.
std::vector<std::uint8_t> panel_picture(const char* name);
bool write_panel_art(const std::string& dir);

}  // namespace gen
