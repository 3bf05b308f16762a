// The one writer of network message 119, an item laid on a cell, for every
// sender: {item kind, cell, unit} as 16-bit words to every other machine;
// bits 16 and up of the cell ride in the item word's high byte.
#pragma once
#include <cstdint>

// Nothing in single play.
void send_item_laid(int kind, std::int64_t cell, int unit);
