// The equipment bits (unit_record::equip_bits, one bit per equipped item)
// that the fighting rules read.
#pragma once
#include <cstdint>

namespace equip {
constexpr std::uint32_t musket_precision = 0x4;   // "Précision Mousquet"
constexpr std::uint32_t rapid_fire = 0x8;         // "Tir Rapide"
constexpr std::uint32_t musket_range = 0x10;      // "Portée Mousquet"
constexpr std::uint32_t shot_damage = 0x20;       // "Dégâts des Tirs"
constexpr std::uint32_t knife = 0x40;             // "Couteau"
constexpr std::uint32_t plates = 0x80;            // "Assiettes"
constexpr std::uint32_t rabbit_foot = 0x800;      // "Patte de Lapin"
constexpr std::uint32_t spectacles = 0x4000;      // "Lunettes"
constexpr std::uint32_t silver_pistol = 0x8000;   // "Pistolet d'Argent"
constexpr std::uint32_t bow_range = 0x10000;      // "Portée Arc"
constexpr std::uint32_t bow_precision = 0x20000;  // "Précision Arc"
constexpr std::uint32_t bow_damage = 0x40000;     // "Dégâts Arc"
constexpr std::uint32_t rapid_bow = 0x80000;      // "Arc Rapide"
constexpr std::uint32_t axe_damage = 0x100000;    // "Dégâts Hache"
constexpr std::uint32_t axe_range = 0x200000;     // "Portée Hache"
}  // namespace equip

// Weapon kinds (unit_record::weapon_kind).
namespace weapon {
constexpr int axe = 1, thrown = 2, pistol = 3, musket = 4, bow = 5, bone = 6, blunderbuss = 7, dynamite = 8;
}  // namespace weapon

// Items the fighting rules take or look for.
namespace combat_item {
constexpr int silver_cross = 2, axe = 16, explosive = 24;
}  // namespace combat_item
