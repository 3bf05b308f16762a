// Pictures of the group panel, read at start-up. The portraits serve the
// front-end screens and the message window too: one 54 x 60 frame per roster
// id, in colour from string 3008's file (".\vgk\faces.vgk", frames 0 to 62)
// and in grey from ".\vgk\greyhead.vgk" read behind them (frames 63 to 111,
// roster ids 0 to 48).
#pragma once
#include <array>
#include <cstdint>

constexpr int portrait_width = 54;
constexpr int portrait_height = 60;
constexpr int portrait_bytes = portrait_width * portrait_height;  // 3240
constexpr int colour_portrait_frames = 63;
constexpr int grey_portrait_frames = 49;
constexpr int portrait_frames = colour_portrait_frames + grey_portrait_frames;
extern std::array<std::uint8_t, portrait_frames * portrait_bytes> portrait_sheet;

// True when frame n lies wholly inside the portrait sheet.
inline bool portrait_frame_valid(int n) { return n >= 0 && n < portrait_frames; }

void load_group_panel_pictures();
// The colour portraits (frame = roster id), null when their file was not read.
const std::uint8_t* colour_portraits();
// Draws the roster character's colour portrait at (x, y) of a surface;
// nothing for a roster id without a portrait or when the file was not read.
void draw_colour_portrait(int surface, int roster_id, int x, int y);
