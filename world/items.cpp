#include "world/items.h"

#include <cstring>

#include "world/map_planes.h"
#include "world/unit_table.h"

std::array<std::array<char, 20>, 70> item_names{};

void init_item_names() {
  if (item_plane) std::memset(item_plane, 0, std::size_t(plane_cell_capacity) * 2);
}

std::uint32_t equipment_bit(int kind) {
  switch (kind) {
    case 2: return 0x400000;
    case 21: return 0x80000;
    case 27: return 0x2;
    case 28: return 0x4;
    case 29: return 0x8;
    case 30: return 0x10;
    case 31: return 0x20;
    case 32: return 0x40;
    case 33: return 0x80;
    case 34: return 0x100;
    case 35: return 0x200;
    case 36: return 0x400;
    case 37: return 0x800;
    case 38: return 0x1000;
    case 39: return 0x2000;
    case 40: return 0x4000;
    case 43: return 0x8000;
    case 57: return 0x10000;
    case 58: return 0x20000;
    case 59: return 0x40000;
    case 60: return 0x100000;
    case 61: return 0x200000;
    default: return 0;
  }
}

// Item bonuses come with the inventory rules; here only the bit is set.
void equip_item(int slot, int kind) {
  if (slot < 0 || slot >= unit_slots) return;
  unit_table[std::size_t(slot)].equip_bits |= equipment_bit(kind);
}

void mark_items_at_load() {}
