// Items on the ground and in the inventory (the part level start needs).
#pragma once
#include <array>
#include <cstdint>

extern std::array<std::array<char, 20>, 70> item_names;

// Clears the item plane and rebuilds the item names.
void init_item_names();
// Sets the unit's equipment bit for an item kind it carries.
void equip_item(int slot, int kind);
// Flags the ground items as a level load does.
void mark_items_at_load();
// The equipment bit of an item kind, 0 for kinds without one.
std::uint32_t equipment_bit(int kind);
