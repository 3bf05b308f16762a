// The unit sprite sets: one moveable memory block per unit type, allocated
// when play begins on a level, locked and reread while the application is
// active, unlocked while it is not, freed before the next level's sets.
// Frames are 25 x 25 palette indices (index 0 transparent).
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "platform/types.h"

constexpr int unit_type_count = 54;  // types 0 to 53 have a set of their own
constexpr std::uint32_t unit_frame_bytes = 625;

// The locked address and size of each type's set; empty while unlocked or
// never allocated (nothing is drawn from an empty set).
extern std::array<std::span<std::uint8_t>, unit_type_count> unit_sprite_sets;
// The extra blocks: the boats' 100 x 100 frames, the paddlers' 35 x 35
// frames and the cannon's 75 x 75 fire; empty unless the level needs them.
extern std::span<std::uint8_t> canoe_sprites;
extern std::span<std::uint8_t> indian_canoe_sprites;
extern std::span<std::uint8_t> vasker_canoe_sprites;
extern std::span<std::uint8_t> cannon_fire_sprites;
// The treasure chest (sprite code 54), one frame read at every load.
extern std::array<std::uint8_t, unit_frame_bytes> chest_sprite;

// Which sets the level uses, and their blocks (null: none). Also called
// unit_sprite_blocks.
extern std::array<std::uint8_t, unit_type_count> unit_set_needed;
extern std::array<plat::Hglobal, unit_type_count> unit_set_blocks;
extern plat::Hglobal canoe_block, indian_canoe_block, vasker_canoe_block, cannon_fire_block;
extern std::uint8_t canoes_needed;       // a boat is in use; also called boats_present
extern std::uint8_t cannon_fire_needed;  // a cannon stands on the level
// 1 until play first begins: activations read nothing before that.
extern std::uint8_t sprite_sets_unloaded;

// The size of a type's set in bytes and its file (as the program reads it).
std::uint32_t unit_set_bytes(int type);
const char* unit_set_file(int type);
// Types with the 97-frame sets (firing frames): 0 to 3, 24, 25, 39 to 42.
int is_armed_soldier_type(int type);

int allocate_unit_sprites();  // frees the old sets, allocates and reads the level's
int load_unit_sprites();      // locks every block, publishes it and rereads its file
void unlock_unit_sprites();
void free_unit_sprites();

// The set a unit of this sprite code is drawn from (55 and 56 borrow the
// sets of 28 and 18, 54 is the chest); empty for any other code.
std::span<const std::uint8_t> sprite_set_of_code(int code);
