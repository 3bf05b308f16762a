// The fixed-size interface images read whole at start-up. The font sheets go
// into the memory blocks; the others into these buffers.
#pragma once
#include <array>
#include <cstdint>
#include <string>

extern std::array<std::uint8_t, 16384> panel_picture;
// The standard button sheet, 24 tiles of 32 x 22 pixels: 8-bit in the
// 256-colour program (the first STANDARD_BUTTON_BYTES_PALETTE bytes of the
// buffer, seen as bytes), already in the surface's 16-bit format in the
// high-colour program. standard_button_bytes() is the program's.
constexpr std::uint32_t STANDARD_BUTTON_BYTES_HIGH_COLOUR = 33792;
constexpr std::uint32_t STANDARD_BUTTON_BYTES_PALETTE = 16896;
std::uint32_t standard_button_bytes();
extern std::array<std::uint16_t, STANDARD_BUTTON_BYTES_HIGH_COLOUR / 2> standard_button_sheet;
extern std::array<std::uint8_t, 4800> small_button_sheet;
extern std::array<std::uint8_t, 1536> list_box_sheet;
extern std::array<std::uint8_t, 7560> camp_button_sheet;
extern std::array<std::uint8_t, 18900> attribute_pictures;
extern std::array<std::uint8_t, 1792> caption_button_sheet;
extern std::array<std::uint8_t, 50000> skill_marks;
extern std::array<std::uint8_t, 28125> magic_frames;
extern std::array<std::uint8_t, 3 * 43750> item_pictures;  // normal, snow, night terrain
extern std::array<std::uint8_t, 3240> leader_heads;
extern std::array<std::uint8_t, 5000> small_explosion_frames;
extern std::array<std::uint8_t, 20000> big_explosion_frames;
// Some sheets are drawn with more frames than their files hold: their
// buffers have room for every frame drawn, zero past what the file gives.
constexpr std::uint32_t SMALL_FRAME_BYTES = 625;                    // 25 x 25
extern std::array<std::uint8_t, 70 * SMALL_FRAME_BYTES> fog_tiles;  // 51 frames in the file
extern std::array<std::uint8_t, 72500> smoke_sprites;
extern std::array<std::uint8_t, 150000> cannon_smoke_frames;
extern std::array<std::uint8_t, 625> cannon_ball_picture;
extern std::array<std::uint8_t, 10000> arrow_frames;
extern std::array<std::uint8_t, 9 * SMALL_FRAME_BYTES> axe_frames;    // 8 in the file
extern std::array<std::uint8_t, 9 * SMALL_FRAME_BYTES> knife_frames;  // 8 in the file
extern std::array<std::uint8_t, 2500> bones_frames;
extern std::array<std::uint8_t, 6 * SMALL_FRAME_BYTES> dynamite_frames;  // 5 in the file
extern std::array<std::uint8_t, 3364> dynamite_button;
extern std::array<std::uint8_t, 1682> match_button;
extern std::array<std::uint8_t, 6250> rock_frames;
extern std::array<std::uint8_t, 46208> menu_pictures;
extern std::array<std::uint8_t, 42891> skill_buttons;
extern std::array<std::uint8_t, 11592> hourglass_frames;
extern std::array<std::uint8_t, 50> group_mark;
extern std::array<std::uint8_t, 400> footprint_marks;
extern std::array<std::uint8_t, 3312> caption_left_strip;
extern std::array<std::uint8_t, 11520> caption_right_strip;

struct interface_image {
  int string_id;     // the file name is this string-table text when not 0
  const char* name;  // the name itself (used when the string is missing)
  std::uint8_t* buffer;
  std::uint32_t bytes;
};

// The images in the order they are read; the font sheets' buffers are taken
// from the memory blocks when the list is made.
int interface_image_list(interface_image* out, int capacity);
// The folder most interface pictures come from (".\vgk") when not one of
// its pictures can be found, in the game folder or the install folder: a
// box for each would follow. Empty when any is there.
std::string missing_interface_folder();
// Reads every image whole; a missing file is reported and loading goes on.
void load_interface_images();
