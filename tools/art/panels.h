// The pictures and texts of the game screen's panels and small windows
// (art/panels.cpp). Tests read the same pictures back to compare a window's
// pixels with the frame it should show.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/canvas.h"

namespace gen {

constexpr int panel_activity_frames = 15;

// One of the panels' files by its path below the game folder
// ("vgk/heart.vgk"); empty for a name the generator does not paint.
std::vector<std::uint8_t> panel_picture(const char* name);
bool write_panel_art(const std::string& dir);
// The middle of the shopkeeper's face, 80 x 50 with its top left at (x, y):
// his eyes and his mouth, opened wider by frame. The talking head's frames
// are it; the shop's pictures carry frame 0 where the shop draws them.
void shopkeeper_face(const canvas& c, int x, int y, int frame);

}  // namespace gen
