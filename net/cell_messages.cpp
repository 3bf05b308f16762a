/*
 * Sends messages that carry a map cell, split over two words: cell 70000 puts 1 in the first
 * word's high byte.
 */
#include "net/cell_messages.h"

#include "net/word_messages.h"

int word_with_cell_high(int low_byte, std::int64_t cell) {
  return (low_byte & 0xFF) | int((std::uint64_t(cell) >> 16 & 0xFF) << 8);
}

void send_item_placed(int item, std::int64_t cell, int unit) {
  send_word_message(119, 254, {word_with_cell_high(item, cell), cell, unit});
}

void send_overlay_mark(int code, std::int64_t cell) {
  send_word_message(135, 254, {word_with_cell_high(code, cell), cell});
}
