// Roster records: the input is a character's file (and its pristine copy),
// loaded into a party slot and an ally slot, then grown after a mission.
// The first byte picks the slots' state at the mission's end.
#include "frontend/score_counters.h"
#include "fuzz_support.h"
#include "world/level_state.h"
#include "world/random.h"
#include "world/roster.h"
#include "world/unit_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t n) {
  if (n < 1) return 0;
  const std::uint8_t state = data[0];
  fuzz_write("man_data/man3.dat", data + 1, n - 1);
  fuzz_write("man_data/backup2/man3.dat", data + 1, n - 1);
  unit_table.fill(unit_record{});
  intelligence_bonus.fill(0);
  for (auto& r : score_counters) r.fill(0);
  set_random_state(state);
  people_count = 2;
  first_npc_slot = 1;
  level_number = 1 + (state & 1);
  load_character(0, 3, 0);
  unit_table[1].task = 53;  // a joiner: read from the pristine copy
  load_character(1, 3, 2);
  unit_table[0].status = std::uint8_t((state >> 1) & 3);
  unit_table[1].status = std::uint8_t((state >> 3) & 3);
  grow_characters_after_mission();
  return 0;
}
