#include "net/machine_table.h"

#include "net/network.h"

std::array<machine_record, 4> machine_table{};

int own_machine_player_slot() {
  if (own_machine_index < 0 || own_machine_index > 3) return 0;
  const int slot = machine_table[std::size_t(own_machine_index)].player_slot;
  return slot <= 3 ? slot : 0;
}
