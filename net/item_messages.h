// Items, map marks and traps repeated on the receiving machine: a ground
// item the master took (124), an item a slave unequipped (126), burn marks
// and craters (135), shop trades (136, 137), the counters of trap triggers
// (161 to 163) and the cells a slave cleared (170).
#pragma once
#include <cstdint>

bool receive_tile_item_taken(const std::uint8_t* p, std::uint32_t n, int sender);  // 124
bool receive_unequip(const std::uint8_t* p, std::uint32_t n, int sender);          // 126
bool receive_overlay_mark(const std::uint8_t* p, std::uint32_t n, int sender);     // 135
bool receive_item_bought(const std::uint8_t* p, std::uint32_t n, int sender);      // 136
bool receive_item_sold(const std::uint8_t* p, std::uint32_t n, int sender);        // 137
bool receive_sink_trap(const std::uint8_t* p, std::uint32_t n, int sender);        // 161
bool receive_snare_trap(const std::uint8_t* p, std::uint32_t n, int sender);       // 162
bool receive_pit_reset(const std::uint8_t* p, std::uint32_t n, int sender);        // 163
bool receive_cell_pickup(const std::uint8_t* p, std::uint32_t n, int sender);      // 170
