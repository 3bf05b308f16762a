// The four machines of a network game, as the other subsystems read them.
#pragma once
#include <array>
#include <cstdint>

struct machine_record {
  std::uint8_t flags[4];
  char computer_name[29];  // offset 4
  std::uint8_t player_slot;  // offset 33: the first unit of this machine's party is 25 x slot
  std::uint8_t spare[2];
};
static_assert(sizeof(machine_record) == 36);

extern std::array<machine_record, 4> machine_table;
// The player slot of this machine (0 in single play); a slot above 3 reads 0.
int own_machine_player_slot();
