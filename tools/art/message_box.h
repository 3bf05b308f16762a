// The message window's pictures ("mbox*.pcx", "fmbox*.pcx": 400 wide at
// the heights of their kinds, plain parchment in a wooden border, the side's
// flag where a kind that chooses a party or a side leaves room for it), the
// texts its kinds name, and the colour portraits ".\vgk\faces.vgk".
#pragma once
#include <cstdint>
#include <string>

#include "tools/art/art.h"

namespace gen {

constexpr int message_box_picture_width = 400;
constexpr int message_box_fill = ramp_skin + 7;         // British pictures
constexpr int message_box_french_fill = ramp_snow + 7;  // French pictures
constexpr int message_box_border = ramp_wood + 1;
constexpr int message_box_ink = 245;  // the font-0 sheet's colour
constexpr int portrait_frames = 63;
// The colour filling portrait frame r (the roster id).
std::uint8_t portrait_index(int roster_id);

bool write_message_box_art(const std::string& dir);
// The texts the kinds show (texts/message_texts.cpp).
bool write_message_texts(const std::string& dir);

}  // namespace gen
