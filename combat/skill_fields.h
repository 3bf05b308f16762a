// The seventeen skills as the skill routines, the skill bar and the network
// messages name them, and the characteristics their charges grow by.
#pragma once
#include <algorithm>
#include <array>
#include <cstring>

#include "world/unit_record.h"
#include "world/unit_table.h"

enum skill_number : int {
  medicine_skill = 0,
  map_skill = 1,
  wolves_skill = 2,
  camouflage_skill = 3,
  tracking_skill = 4,
  trap_skill = 5,
  dialect_skill = 6,
  telescope_skill = 7,
  barricade_skill = 8,
  cannon_skill = 9,
  swim_skill = 10,
  eagle_skill = 11,
  bears_skill = 12,
  ambush_skill = 13,
  deer_skill = 14,
  beaver_skill = 15,
  raccoons_skill = 16,
};

// The skill states: has it, may learn it, never.
constexpr std::int16_t skill_known = 1, skill_learnable = 99, skill_never = 100;
constexpr int full_charge = 100;
// The name text of skill k is string skill_name_base + k ("^Canon^").
constexpr int skill_name_base = 10000;

inline bool valid_slot(int unit) { return unit >= 0 && unit < unit_slots; }
inline bool valid_skill(int skill) { return skill >= 0 && skill < skill_count; }

// Strength and intelligence with their trainings; a negative training adds
// nothing.
inline int unit_strength(const unit_record& u) {
  return std::max(0, 100 - u.strength_store + std::max<int>(0, u.strength_training));
}
inline int unit_intelligence(int slot) {
  if (!valid_slot(slot)) return 0;
  return unit_table[std::size_t(slot)].intelligence + std::max<int>(0, intelligence_bonus[std::size_t(slot)]);
}

// How many skills the unit has.
inline int known_skill_count(const unit_record& u) {
  return int(std::count(std::begin(u.skill_state), std::end(u.skill_state), skill_known));
}

// A unit's name as text: the record's 20 bytes need not end in a NUL.
struct unit_name_text {
  std::array<char, 21> text{};
  const char* c_str() const { return text.data(); }
};
inline unit_name_text name_of_unit(const unit_record& u) {
  unit_name_text n;
  std::memcpy(n.text.data(), u.name, sizeof u.name);
  return n;
}
