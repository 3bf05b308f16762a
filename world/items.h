// Items on the ground (the item plane) and in the inventory: item codes and
// names, dropping, taking and giving, equipment bits, books, and the
// pick-ups a character performs on the cells around it.
//
// Item codes: 0 nothing, 1 to 69 an item kind, 128 + kind an item placed
// with the level, 300 + unit type a body, 0x4000 + kind a flagged object,
// 30000 to 30003 the exit marker.
#pragma once
#include <array>
#include <cstdint>

extern std::array<std::array<char, 20>, 70> item_names;

// Clears the item plane and rebuilds the item names.
void init_item_names();
// The names alone, the items on the ground left as they are.
void load_item_names();
// The equipment bit of an item kind, 0 for kinds without one.
std::uint32_t item_equip_bit(int kind);
bool has_equip_bit(int unit, int kind);
// Sets the unit's equipment bit and applies the item's bonus; 0 for kinds
// without a bit or weapons of another class than the unit's.
bool equip_item(int unit, int kind);
// Clears the bit of an item the unit no longer carries; 0 while it still
// carries one, for a kind without a bit, or for arguments out of range.
bool unequip_item(int unit, int kind);
// Flags the ground items as a level load does.
void mark_items_at_load();

bool place_ground_item(int kind, std::int32_t cell, int unit, int keep_trap);
// The chosen cell + 1, or 0 when no cell could take the item (water at once).
int drop_item_near(int kind, std::int32_t cell, int unit, int keep_trap);
// An item from a network peer on an empty cell of the game screen.
bool place_item_networked(int kind, std::int32_t cell, int unit);
// The kind taken from the cell, 0 when nothing takeable lies there.
int take_item_from_tile(std::int32_t cell, int unit);
bool give_item(int unit, int kind, int quiet);
void drop_inventory(int unit);
bool read_book(int unit, int kind);
int first_learnable_skill(int unit);  // -1 when none is learnable
bool update_dynamite_button(int unit);
void show_help_message(int n);
void reveal_level_items();

// Pick-ups on the eight cells around the selected character.
bool scan_adjacent_pickups();
bool record_adjacent_pickups();  // true when an action was found
void clear_adjacent_items(int unit);
bool do_adjacent_pickup(int unit);
void take_item_at_cell(std::int32_t cell, int from_peer);
void take_rope_trap_at_cell(std::int32_t cell, int from_peer);
void take_twig_trap_at_cell(std::int32_t cell, int from_peer);
void take_laid_trap_at_cell(std::int32_t cell, int from_peer);
