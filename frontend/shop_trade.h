// The trade or order a question of the message window is about: for the
// shop the character who trades, for an order's confirmation the unit that
// was ordered upon, for an allied player's unit its owner's slot. A unit
// slot runs to 149: the byte is unsigned.
#pragma once
#include <cstdint>

extern std::uint8_t shop_character;
