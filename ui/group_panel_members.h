// The members the group panel lists: the own people present on the map,
// in slot order, with one flag per party slot.
#pragma once
#include <array>
#include <cstdint>

constexpr std::uint8_t no_member = 255;
extern std::array<std::uint8_t, 100> party_member_list;  // unit slots, 255 empty
extern std::uint8_t party_member_count;                  // entries in use
extern std::array<std::uint8_t, 8> party_slot_flags;     // 1: party slot s is a member

// Rebuilds the list: present own persons that are not scripted joiners,
// messengers or captives (tasks 52, 53, 56, 57, 58), not objects and not
// inside a building.
void build_party_member_list();
// A unit's place on the panel (its entry in the list), -1 for a unit that
// is no member.
int group_member_index(int unit);
