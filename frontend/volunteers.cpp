#include "frontend/volunteers.h"

#include "frontend/party_selection.h"
#include "missions/fort_level.h"
#include "world/level_start.h"
#include "world/roster.h"

std::int8_t volunteer_cursor = -1;

int offered_volunteer(int entry) {
  if (entry < 0 || entry >= volunteer_entries) return -1;
  const std::uint8_t id = party_list[std::size_t(entry)];
  if (id == empty_volunteer || id == std::uint8_t(leader_roster_id) || id == hero_roster_id) return -1;
  // A hero who waits on the mission's map to join the party there is not
  // at hand to be chosen before it.
  for (const std::uint8_t waiting : waiting_joiner_roster)
    if (id == waiting) return -1;
  return id;
}

int offered_volunteer_count() {
  int n = 0;
  for (int i = 0; i < volunteer_entries; ++i) n += offered_volunteer(i) >= 0 ? 1 : 0;
  return n;
}

// Upward from the cursor to the last entry, then from the first entry up to
// the cursor; a cursor of -1 scans the whole list once.
void next_volunteer() {
  const int c = volunteer_cursor;
  for (int i = c + 1; i < volunteer_entries; ++i) {
    if (offered_volunteer(i) >= 0) {
      volunteer_cursor = std::int8_t(i);
      return;
    }
  }
  for (int i = 0; i < c; ++i) {
    if (offered_volunteer(i) >= 0) {
      volunteer_cursor = std::int8_t(i);
      return;
    }
  }
}

void previous_volunteer() {
  const int c = volunteer_cursor;
  int found = -1;
  for (int i = c - 1; i >= 0 && found < 0; --i) found = offered_volunteer(i) >= 0 ? i : -1;
  for (int i = volunteer_entries - 1; i > c && found < 0; --i) found = offered_volunteer(i) >= 0 ? i : -1;
  if (found < 0) return;
  volunteer_cursor = std::int8_t(found);
  update_party_buttons(0x11);
}
