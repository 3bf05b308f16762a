// The game messages that carry a map cell in a 16-bit word. The large maps
// have 87616 cells: bits 16 and up of the cell go in the high byte of the
// message's first word, as the group move (115) carries them. One writer a
// type, used by every sender.
#pragma once
#include <cstdint>

// 119, an item put down: {item | cell bits 16+ << 8, cell, unit}.
void send_item_placed(int item, std::int64_t cell, int unit);
// 135, an overlay mark (104 a shot mark, 200 a crater): {code | cell bits
// 16+ << 8, cell}.
void send_overlay_mark(int code, std::int64_t cell);
// The low byte and the cell's high bits as the first word carries them.
int word_with_cell_high(int low_byte, std::int64_t cell);
