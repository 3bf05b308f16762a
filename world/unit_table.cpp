/*
 * Holds the shared, zero-initialised unit storage and counts; the check reads only its arguments,
 * not these globals.
 */
#include "world/unit_table.h"

std::array<unit_record, unit_slots> unit_table{};
std::array<std::int8_t, unit_slots> intelligence_bonus{};

std::int32_t party_count = 0;
std::int32_t first_npc_slot = 0;
std::int32_t people_count = 0;
std::int32_t unit_count = 0;

bool unit_counts_valid(std::int32_t party, std::int32_t first_npc, std::int32_t people, std::int32_t units) {
  // The chained order extends both bounds to all four counts; 4, 50, 40, 90 fails at first_npc <=
  // people.
  return party >= 0 && party <= 8 && party <= first_npc && first_npc <= people && people <= units &&
         units <= unit_slots;
}
