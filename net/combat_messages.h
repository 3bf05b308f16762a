// The master's combat decisions repeated on the slaves: a hit with both
// units' health and hurt marks (118) and a projectile launched (152).
#pragma once
#include <cstdint>

constexpr std::uint32_t DAMAGE_MESSAGE_SIZE = 12;
constexpr std::uint32_t PROJECTILE_MESSAGE_SIZE = 8;
constexpr std::uint32_t AIMED_PROJECTILE_MESSAGE_SIZE = 10;  // kinds 5 and 11 add the cell

bool receive_damage(const std::uint8_t* p, std::uint32_t n, int sender);      // 118
bool receive_projectile(const std::uint8_t* p, std::uint32_t n, int sender);  // 152
