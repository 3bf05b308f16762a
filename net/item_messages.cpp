#include "net/item_messages.h"

#include "net/network.h"
#include "net/word_messages.h"

void send_item_laid(int kind, std::int64_t cell, int unit) {
  if (network_mode == 0 || cell < 0) return;
  const std::int64_t word = (kind & 0xFF) | ((cell >> 16) & 0xFF) << 8;
  send_word_message(119, 254, {word, cell & 0xFFFF, unit});
}
