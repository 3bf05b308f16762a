// Pictures of the group panel, read at start-up and at every opening of the
// panel. The portraits serve the front-end screens and the message window
// too: one 54 x 60 frame per roster id, in colour from string 3008's file
// (".\vgk\faces.vgk", frames 0 to 62) and in grey from ".\vgk\greyhead.vgk"
// read behind them (frames 63 to 111, roster ids 0 to 48). Every file is
// read only as far as its frames' room.
#pragma once
#include <array>
#include <cstdint>

struct unit_record;

constexpr int portrait_width = 54;
constexpr int portrait_height = 60;
constexpr int portrait_bytes = portrait_width * portrait_height;  // 3240
constexpr int colour_portrait_frames = 63;
constexpr int grey_portrait_frames = 49;
constexpr int portrait_frames = colour_portrait_frames + grey_portrait_frames;
extern std::array<std::uint8_t, portrait_frames * portrait_bytes> portrait_sheet;

// The panel's own sheets (8-bit frames, index 0 transparent).
extern std::array<std::uint8_t, 88 * 144> vertical_cell_picture;
extern std::array<std::uint8_t, 144 * 72> horizontal_cell_picture;
extern std::array<std::uint8_t, 2 * 88 * 72> vertical_frame_pictures;    // 0 unselected, 1 selected
extern std::array<std::uint8_t, 2 * 66 * 68> horizontal_frame_pictures;  // likewise
extern std::array<std::uint8_t, 2 * 30 * 27> heart_pictures;             // 0 full, 1 empty
extern std::array<std::uint8_t, 15 * 30 * 26> activity_pictures;
extern std::array<std::uint8_t, 40 * 67 * 27> reload_pictures;  // 0..19 coloured, 20..39 grey
extern std::array<std::uint8_t, 2 * 72 * 31> fire_button_pictures;
extern std::array<std::uint8_t, 2 * 36 * 31> follow_button_pictures;

// True when frame n lies wholly inside the portrait sheet.
inline bool portrait_frame_valid(int n) { return n >= 0 && n < portrait_frames; }

void load_group_panel_pictures();
// The colour portraits (frame = roster id), null when their file was not read.
const std::uint8_t* colour_portraits();
// Draws the roster character's colour portrait at (x, y) of a surface;
// nothing for a roster id without a portrait or when the file was not read.
void draw_colour_portrait(int surface, int roster_id, int x, int y);
// The colour portrait of a unit: its roster id's, or for a copy that plays
// under the display name of a roster hero (roster id 100) that hero's.
void draw_unit_portrait(int surface, const unit_record& u, int x, int y);
// The portrait frame the panel shows for a roster id: colour, or grey for
// ids 0 to 48 (49 to 62 have no grey head and show the colour one); -1 for
// an id without a portrait.
int panel_portrait_frame(int roster_id, bool colour);
// The same portrait at half size (27 x 30), as the give targets and the
// exchange rows show it.
void draw_half_portrait(int surface, int roster_id, int x, int y);
