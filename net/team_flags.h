// The team-flag mode of a network game and its flag-marker sheet.
#pragma once
#include <array>
#include <cstdint>

extern std::uint8_t flag_game_mode;  // 0 off (single play)
// The flags carried by units: 2 frames of ".\vgk\flag.vgk" (read by the
// title screen) or 8 of ".\vgk\netflag.vgk" (read by the multiplayer set-up
// screen). Zero until one of them reads it.
extern std::array<std::uint8_t, 8 * 625> flag_marker_sprites;
