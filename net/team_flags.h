// The flag-marker sheet of the team flags.
#pragma once
#include <array>
#include <cstdint>

// The flags carried by units: 2 frames of ".\vgk\flag.vgk" (read by the
// title screen) or 8 of ".\vgk\netflag.vgk" (read by the multiplayer set-up
// screen). Zero until one of them reads it.
extern std::array<std::uint8_t, 8 * 625> flag_marker_sprites;
